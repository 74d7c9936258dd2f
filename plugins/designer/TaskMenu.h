#pragma once
// The context-menu commands of our preview widgets in Qt Designer (a task-menu extension):
// "Preview...", "Print..." and "Design report...". Double-clicking the widget runs "Preview...".

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;

namespace klv::designtime {

class TKlvTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    TKlvTaskMenu(QWidget* widget, QObject* parent);
    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    QList<QAction*> FActions;
};

// Creates the task menu for the widgets of the catalog that have the preview commands.
class TKlvTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT
public:
    explicit TKlvTaskMenuFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace klv::designtime
