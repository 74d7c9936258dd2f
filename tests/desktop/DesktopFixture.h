#pragma once
// The sample reports over the demo database, and the sales sample rendered once as a prepared
// report, for the tests of the windowed programs.

#include "tests/apps/CliRunner.h"

namespace klv::test {

inline TDemoFixture& Demo() { return TDemoFixture::Get(); }

// The sales sample's data source, as the programs' --data takes it after "Sales=".
inline QString SalesSource() { return Demo().Data("Sales", "sales").mid(int(sizeof("Sales"))); }

inline QString SalesQdx() {
    static const QString path = [] {
        const QString qdx = Demo().Dir() + "/sales-prepared.qdx";
        Kalvento(
            {"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"), "-o", qdx});
        return qdx;
    }();
    return path;
}

}  // namespace klv::test
