#pragma once

#include <QProxyStyle>

namespace quillon {

// The desktop's own style, except that a combo box's list drops down below
// it, as many rows as it shows at a time, instead of opening as a popup over
// it. A popup is made as wide as the widest of all its items and as high as
// all of them: it measures every item each time it opens, which for the
// lines of a keyword used on 700,000 of them takes over a second.
class DropDownListStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace quillon
