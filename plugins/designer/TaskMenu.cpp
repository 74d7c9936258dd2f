/*
 * Gives a preview widget on a Qt Designer form its menu of commands. The factory answers the
 * request for a task menu with a new menu object, whose actions each pass the widget's top-level
 * window to one design-time command.
 */
#include "plugins/designer/TaskMenu.h"

#include "plugins/designer/DesignTimeVerbs.h"
#include "preview/PagePreview.h"

#include <QAction>

namespace klv::designtime {

TKlvTaskMenu::TKlvTaskMenu(QWidget* widget, QObject* parent) : QObject(parent) {
    const std::pair<const char*, void (*)(QWidget*)> verbs[] = {{kPreviewVerb, PreviewPreparedFile},
                                                                {kPrintVerb, PrintPreparedFile},
                                                                {kDesignVerb, DesignReportFile}};
    for (const auto& [text, run] : verbs) {
        auto* action = new QAction(QString::fromLatin1(text), this);
        // The window is looked up when the action fires, so a widget moved to another window in
        // the meantime still passes the right one.
        connect(action, &QAction::triggered, this, [widget, run = run] { run(widget->window()); });
        FActions << action;
    }
}

QAction* TKlvTaskMenu::preferredEditAction() const { return FActions.first(); }

QList<QAction*> TKlvTaskMenu::taskActions() const { return FActions; }

TKlvTaskMenuFactory::TKlvTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

QObject* TKlvTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                              QObject* parent) const {
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
    // The classes have no meta-object of their own, so the C++ type decides.
    if (auto* preview = dynamic_cast<TKlvPagePreview*>(object))
        return new TKlvTaskMenu(preview, parent);
    // Other widgets get no menu from this factory; TKlvPreview does, because it derives from
    // TKlvPagePreview.
    return nullptr;
}

}  // namespace klv::designtime
