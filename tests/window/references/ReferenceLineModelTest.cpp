#include "window/references/ReferenceLineModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keywords/ReferenceNavigation.h"

namespace quillon {
namespace {

std::vector<std::string> Items(const ReferenceLineModel& model) {
    std::vector<std::string> items;
    for (int row = 0; row < model.rowCount(); ++row)
        items.push_back(model.index(row).data().toString().toStdString());
    return items;
}

// The combo's items read in place are the items the reference list splits into.
TEST(ReferenceLineModel, ItemsAreTheSplitList) {
    const std::string lists[] = {"10", "10,20,150", "65535,0,7", "10,", "", "1,,2", ",5"};
    for (const std::string& refs : lists) {
        ReferenceLineModel model;
        model.Show(refs);
        EXPECT_EQ(Items(model), SplitReferenceList(refs)) << '"' << refs << '"';
    }
}

TEST(ReferenceLineModel, ShowReplacesAndClearEmpties) {
    const std::string first = "10,20,30";
    const std::string second = "40";
    ReferenceLineModel model;
    model.Show(first);
    model.Show(second);
    EXPECT_EQ(Items(model), std::vector<std::string>{"40"});
    EXPECT_FALSE(model.index(1).data().isValid()) << "no row past the end";
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace quillon
