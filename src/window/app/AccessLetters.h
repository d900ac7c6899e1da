#pragma once

#include <QString>

namespace quillon {

// text as a menu item's text with an access letter that is not yet in taken
// (upper case), which then gets it: the first letter of a word where one is
// free, else any free letter or digit, else none. A "&" of the text itself
// stays a "&".
QString WithAccessLetter(const QString& text, QString& taken);

}  // namespace quillon
