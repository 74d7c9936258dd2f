#pragma once
// A report with the property dialogs registered: controls made on its detail band belong to
// the report (language, data manager, groups), as in the designer.

#include "dialogs/PropertyEditors.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/data/MemoryDataSet.h"
#include "tests/controls/ModalAnswer.h"

#include <gtest/gtest.h>

namespace klv::test {

struct PropertyDialogTest : ::testing::Test {
    PropertyDialogTest() { RegisterPropertyEditors(); }
    ~PropertyDialogTest() override { UnRegisterPropertyEditors(); }

    // A control of class C on the detail band.
    template <class C>
    C* Make() {
        auto* control = new C(Detail());
        Detail()->AppendObject(control);
        return control;
    }
    // The report's stream: what a Cancel must leave as it was.
    QByteArray Stream() const { return Report.SaveReportToBytes(); }
    TKlvBand* Detail() const { return Report.GetBand(Report.GetIndexBand(TBandType::btDetail)); }

    // Gives the report a data manager with the dataset "Orders" (fields Customer, Amount,
    // Logo), whose references are "[Orders.Customer]" ...
    TMemoryDataSet& AddOrders() {
        auto* orders = new TMemoryDataSet(&Owner);
        orders->SetName("Orders");
        orders->AddField("Customer", TFieldType::ftString, 20);
        orders->AddField("Amount", TFieldType::ftFloat);
        orders->AddField("Logo", TFieldType::ftString, 40);
        TKlvDataset* entry = Manager.Datasets().Add();
        entry->SetDataset(orders);
        entry->SetCaption("Orders");
        Report.SetDataManager(&Manager);
        return *orders;
    }

    TComponent Owner;
    TKlvDataManager Manager;
    TKalvento Report;
};

}  // namespace klv::test
