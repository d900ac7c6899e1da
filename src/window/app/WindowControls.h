#pragma once

#include <QRect>

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "AnchorLayout.h"

namespace quillon {

// The window's size when it is created, which the controls' places below are
// given for; it is also the smallest size the window can take.
inline constexpr int ClientWidth = 530;
inline constexpr int ClientHeight = 340;

// The listing's place: from (5, 30) to 5 pixels from the right edge and 30
// from the bottom one.
inline constexpr int ListingMargin = 5;
inline constexpr int ListingBottomMargin = 30;

enum class ControlKind { Label, TextField, ComboBox, Button, Canvas, CheckBox };

// One of the window's fixed controls.
struct WindowControl {
    std::string_view name;  // the object name
    ControlKind kind;
    std::string_view text;  // shown from creation on; "" for none
    QRect place;            // at the creation size
    int anchors;            // AnchorLayout edges kept at their distance from the window's
};

// The ways the controls are anchored: to the top left they stay in place, to
// the top right they follow the right edge, to the bottom left the bottom
// edge, to the bottom right the corner.
struct Anchored {
    static constexpr int LeftTop = AnchorLayout::Left | AnchorLayout::Top;
    static constexpr int RightTop = AnchorLayout::Right | AnchorLayout::Top;
    static constexpr int LeftBottom = AnchorLayout::Left | AnchorLayout::Bottom;
    static constexpr int RightBottom = AnchorLayout::Right | AnchorLayout::Bottom;
};

// The fifteen controls in their order of creation (which is also the tab
// order). The listing area is not among them: it is re-created on every
// rebuild, always after these, and stretches with all four edges.
inline constexpr WindowControl WindowControls[] = {
    {"FileLabel", ControlKind::Label, "File:", {6, 8, 21, 15}, Anchored::LeftTop},
    {"FileNameBox", ControlKind::TextField, "", {30, 5, 120, 21}, Anchored::LeftTop},
    {"TokenLabel", ControlKind::Label, "Token:", {181, 10, 32, 15}, Anchored::RightTop},
    {"TokenCombo", ControlKind::ComboBox, "", {219, 5, 100, 20}, Anchored::RightTop},
    {"ReferenceLabel", ControlKind::Label, "Reference:", {329, 10, 56, 15}, Anchored::RightTop},
    {"ReferenceCombo", ControlKind::ComboBox, "", {388, 5, 60, 20}, Anchored::RightTop},
    {"BrowseButton", ControlKind::Button, "..", {152, 4, 20, 23}, Anchored::LeftTop},
    {"LogoCanvas", ControlKind::Canvas, "", {456, 3, 72, 28}, Anchored::RightTop},
    {"BytesLabel", ControlKind::Label, "Bytes:", {6, 321, 35, 15}, Anchored::LeftBottom},
    {"BytesBox", ControlKind::TextField, "", {43, 318, 48, 20}, Anchored::LeftBottom},
    {"LinesLabel", ControlKind::Label, "Lines:", {104, 321, 28, 15}, Anchored::LeftBottom},
    {"LinesBox", ControlKind::TextField, "", {138, 318, 47, 20}, Anchored::LeftBottom},
    {"SaveButton", ControlKind::Button, "Save", {390, 316, 65, 23}, Anchored::RightBottom},
    {"QuitButton", ControlKind::Button, "Quit", {460, 316, 65, 23}, Anchored::RightBottom},
    {"WrapCheckbox", ControlKind::CheckBox, "Word Wrap", {200, 320, 110, 16}, Anchored::LeftBottom},
};

inline constexpr std::size_t ControlCount = std::size(WindowControls);

// The position of the control called name in WindowControls. Used in constant
// expressions, so that a misspelt name does not compile.
consteval std::size_t ControlIndex(std::string_view name) {
    for (std::size_t i = 0; i < ControlCount; ++i)
        if (WindowControls[i].name == name) return i;
    throw std::invalid_argument("no such control");
}

}  // namespace quillon
