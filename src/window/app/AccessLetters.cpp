#include "AccessLetters.h"

namespace quillon {

QString WithAccessLetter(const QString& text, QString& taken) {
    const auto free = [&](qsizetype at) {
        const QChar c = text[at];
        return c.isLetterOrNumber() && !taken.contains(c.toUpper());
    };
    qsizetype letter = -1;
    for (qsizetype at = 0; at < text.size() && letter < 0; ++at)
        if ((at == 0 || !text[at - 1].isLetterOrNumber()) && free(at)) letter = at;
    for (qsizetype at = 0; at < text.size() && letter < 0; ++at)
        if (free(at)) letter = at;
    QString item;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at == letter) item += u'&';
        item += text[at];
        if (text[at] == u'&') item += u'&';
    }
    if (letter >= 0) taken += text[letter].toUpper();
    return item;
}

}  // namespace quillon
