#include "merge/LikeMatch.h"

namespace qev::merge {

namespace {

// One character of the text against one literal character of the pattern. Without
// regard to case each is put in capitals on its own: a letter whose capital form is
// longer ("ß" to "SS") stays one character and matches only itself.
bool sameCharacter(QChar t, QChar p, Qt::CaseSensitivity cs) {
    if (t == p) return true;
    return cs == Qt::CaseInsensitive && t.toUpper() == p.toUpper();
}

}  // namespace

bool likeMatches(const QString& text, const QString& pattern, Qt::CaseSensitivity cs) {
    qsizetype i = 0, j = 0;
    qsizetype star = -1, mark = 0;  // the last '%' seen and where its run began
    while (i < text.size()) {
        if (j < pattern.size() && pattern.at(j) == u'%') {
            // A '%' is always the wildcard, even where the text holds a '%' too.
            star = j++;
            mark = i;
        } else if (j < pattern.size() &&
                   (pattern.at(j) == u'_' || sameCharacter(text.at(i), pattern.at(j), cs))) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < pattern.size() && pattern.at(j) == u'%') ++j;
    return j == pattern.size();
}

}  // namespace qev::merge
