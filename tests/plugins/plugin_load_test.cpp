// The Qt Designer plugin as Qt Designer loads it: through QPluginLoader, a collection of our
// widgets with their widget-box groups, headers and form XML, each created offscreen. The test
// links none of our libraries: the plugin carries its own.
#include <gtest/gtest.h>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <map>
#include <memory>

namespace {

TEST(DesignerPlugin, LoadsAndOffersEveryWidgetInItsGroup) {
    QPluginLoader loader(QStringLiteral(KLV_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(loader.metaData().value("IID").toString(),
              "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface");
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    ASSERT_NE(collection, nullptr);

    const std::map<QString, QString> expected = {
        {"klv::TKlvPreview", "Kalvento Designer"},  {"klv::TKlvPagePreview", "Kalvento Designer"},
        {"klv::TKvRuler", "Kalvento Designer"},     {"klv::TColorButton", "KvComponents"},
        {"klv::TKvColorsCombo", "KvComponents"},    {"klv::TKvFontNamesCombo", "KvComponents"},
        {"klv::TKvFontSizesCombo", "KvComponents"}, {"klv::TKvBrushPenStyleCombo", "KvComponents"},
        {"klv::TKvNumberEdit", "KvComponents"}};
    std::map<QString, QString> offered;
    QWidget form;
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
        offered[widget->name()] = widget->group();
        SCOPED_TRACE(widget->name().toStdString());
        EXPECT_FALSE(widget->isContainer());
        EXPECT_FALSE(widget->includeFile().isEmpty());
        // The form XML names the class, so that a dropped widget is saved under its own name.
        EXPECT_TRUE(widget->domXml().contains("class=\"" + widget->name() + "\""));
        widget->initialize(nullptr);
        EXPECT_TRUE(widget->isInitialized());
        std::unique_ptr<QWidget> created(widget->createWidget(&form));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->parentWidget(), &form);
        // Qt Designer saves a widget under its meta-object's class name.
        EXPECT_EQ(QString::fromLatin1(created->metaObject()->className()), widget->name());
        created->show();  // paints offscreen without a report behind it
    }
    EXPECT_EQ(offered, expected);
}

}  // namespace
