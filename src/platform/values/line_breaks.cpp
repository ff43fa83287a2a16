/*
 * Finds break places in one pass from left to right, so they come in rising order, which
 * breakLines() relies on to stop at the first that is too wide.
 */
#include "platform/values/line_breaks.h"

namespace values {

std::vector<LineBreak> lineBreaks(QStringView text) {
    std::vector<LineBreak> breaks;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u' ') {
            qsizetype next = at;
            while (next < text.size() && text[next] == u' ')
                ++next;
            // Blanks that begin or end the text are no place between words.
            if (at > 0 && next < text.size())
                breaks.push_back({at, next, text[at - 1].isDigit() && text[next].isDigit()});
            at = next - 1;
        } else if ((text[at] == u'/' || text[at] == u'-') && at > 0 && at + 1 < text.size() &&
                   text[at + 1] != u' ') {
            // Both ends lie past the sign, which stays on the upper line: "a/b" gives 2 and 2.
            breaks.push_back({at + 1, at + 1});
        }
    }
    return breaks;
}

} // namespace values
