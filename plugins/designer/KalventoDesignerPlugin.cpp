#include "plugins/designer/KalventoDesignerPlugin.h"

#include "apps/desktop/DesktopScope.h"
#include "plugins/designer/TaskMenu.h"
#include "plugins/designer/WidgetCatalog.h"

#include <QCoreApplication>
#include <QIcon>
#include <QWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>
#include <memory>

namespace klv::designtime {

namespace {

// Qt never deletes a plugin's instance, so the modules end with the QApplication (a post
// routine), while the registries they clean up still exist; ending them from static destruction
// would find those destroyed already.
std::unique_ptr<desktop::TDesktopScope>& EngineScope() {
    static std::unique_ptr<desktop::TDesktopScope> scope;
    return scope;
}

void EndEngine() { EngineScope().reset(); }

}  // namespace

TKlvWidgetInterface::TKlvWidgetInterface(const TWidgetEntry& entry, QObject* parent)
    : QObject(parent), FEntry(entry) {}

QString TKlvWidgetInterface::name() const { return FEntry.ClassName; }
QString TKlvWidgetInterface::group() const { return FEntry.Group; }
QString TKlvWidgetInterface::toolTip() const { return FEntry.ToolTip; }
QString TKlvWidgetInterface::whatsThis() const { return FEntry.ToolTip; }
QString TKlvWidgetInterface::includeFile() const { return FEntry.IncludeFile; }
QIcon TKlvWidgetInterface::icon() const { return {}; }

QWidget* TKlvWidgetInterface::createWidget(QWidget* parent) { return FEntry.Create(parent); }

void TKlvWidgetInterface::initialize(QDesignerFormEditorInterface* core) {
    if (FInitialized) return;
    FInitialized = true;
    // One factory serves every widget; registering it again would add a second menu.
    static bool registered = false;
    if (registered || !core) return;
    registered = true;
    QExtensionManager* manager = core->extensionManager();
    manager->registerExtensions(new TKlvTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
}

QString TKlvWidgetInterface::domXml() const {
    // The object name Qt Designer gives a new instance: the class name without namespace and
    // prefix letter, in lower camel case ("kvRuler").
    QString object = FEntry.ClassName.section(QStringLiteral("::"), -1).mid(1);
    object[0] = object[0].toLower();
    return QStringLiteral(
               "<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
               "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>%3</width>"
               "<height>%4</height></rect></property></widget></ui>")
        .arg(FEntry.ClassName, object)
        .arg(FEntry.Width)
        .arg(FEntry.Height);
}

TKalventoDesignerPlugin::TKalventoDesignerPlugin(QObject* parent) : QObject(parent) {
    if (!EngineScope()) {
        EngineScope() = std::make_unique<desktop::TDesktopScope>();
        qAddPostRoutine(EndEngine);
    }
    for (const TWidgetEntry& entry : WidgetCatalog())
        FWidgets << new TKlvWidgetInterface(entry, this);
}

}  // namespace klv::designtime
