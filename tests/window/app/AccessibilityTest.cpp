// What a screen reader is told of the window, read through Qt's
// accessibility interfaces as the desktop's bridge reads them.
#include <QAccessible>
#include <QLabel>

#include <string>
#include <vector>

#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

std::string Name(QObject* object) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
    return control == nullptr ? "<none>" : control->text(QAccessible::Name).toStdString();
}

// The object names of the window's children in the accessibility tree.
std::string TreeChildren(QWidget* window) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window);
    QStringList names;
    for (int i = 0; i < tree->childCount(); ++i) {
        QAccessibleInterface* child = tree->child(i);
        names << (child == nullptr ? QStringLiteral("<none>") : child->object()->objectName());
        if (child != nullptr) {
            EXPECT_EQ(tree->indexOfChild(child), i);
        }
    }
    return names.join(u' ').toStdString();
}

class AccessibilityTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartWithFiveLineProgram();
    }
};

TEST_F(AccessibilityTest, EveryControlHasAName) {
    const std::vector<std::pair<const char*, const char*>> names = {
        {"FileNameBox", "File"},  {"TokenCombo", "Token"},       {"ReferenceCombo", "Reference"},
        {"BytesBox", "Bytes"},    {"LinesBox", "Lines"},         {"ListingArea", "Listing"},
        {"BrowseButton", "Open"}, {"LogoCanvas", "MSX logo"},    {"SaveButton", "Save"},
        {"QuitButton", "Quit"},   {"WrapCheckbox", "Word Wrap"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(Name(Get<QWidget>(control)), name) << control;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Get<QWidget>("LogoCanvas"))->role(),
              QAccessible::Graphic);
}

// The labels are tied to their controls, so that a reader says "File" when
// the File box gets the focus and the label is not read as a control of its own.
TEST_F(AccessibilityTest, EachLabelIsLinkedToItsControl) {
    const std::vector<std::pair<const char*, const char*>> links = {
        {"FileLabel", "FileNameBox"},         {"TokenLabel", "TokenCombo"},
        {"ReferenceLabel", "ReferenceCombo"}, {"BytesLabel", "BytesBox"},
        {"LinesLabel", "LinesBox"},
    };
    for (const auto& [label, control] : links) {
        SCOPED_TRACE(control);
        EXPECT_EQ(Get<QLabel>(label)->buddy(), Get<QWidget>(control));
        const auto relations = QAccessible::queryAccessibleInterface(Get<QWidget>(control))
                                   ->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations.first().first->object(), Get<QLabel>(label));
    }
}

// A panel that is hidden is not in the tree: the load's progress after the
// load, the find bar once closed, the notice once gone.
TEST_F(AccessibilityTest, HiddenPanelsAreNotInTheTree) {
    ASSERT_NE(Window().findChild<QWidget*>("LoadProgress"), nullptr) << "made by the load";
    // The controls in their order of creation, the listing last.
    const std::string shown =
        "FileLabel FileNameBox TokenLabel TokenCombo ReferenceLabel ReferenceCombo BrowseButton "
        "LogoCanvas BytesLabel BytesBox LinesLabel LinesBox SaveButton QuitButton WrapCheckbox "
        "CaretLine ListingArea";
    EXPECT_EQ(TreeChildren(&Window()), shown);

    Window().Finder().OpenFindBar();
    EXPECT_EQ(TreeChildren(&Window()), shown + " FindBar");
    Window().Notice().Show(QStringLiteral("A notice"));
    EXPECT_EQ(TreeChildren(&Window()), shown + " FindBar Notice");
    Window().Finder().CloseFindBar();
    Window().Notice().Show(QString());
    EXPECT_EQ(TreeChildren(&Window()), shown);
}

}  // namespace
}  // namespace quillon::test
