#include "merge/LikeMatch.h"

namespace qev::merge {

bool likeMatches(const QString& text, const QString& pattern, Qt::CaseSensitivity cs) {
    const bool folded = cs == Qt::CaseInsensitive;
    const QString s = folded ? text.toUpper() : text;
    const QString p = folded ? pattern.toUpper() : pattern;
    qsizetype i = 0, j = 0;
    qsizetype star = -1, mark = 0;  // the last '%' seen and where its run began
    while (i < s.size()) {
        if (j < p.size() && p.at(j) == u'%') {
            // A '%' is always the wildcard, even where the text holds a '%' too.
            star = j++;
            mark = i;
        } else if (j < p.size() && (p.at(j) == u'_' || p.at(j) == s.at(i))) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p.at(j) == u'%') ++j;
    return j == p.size();
}

}  // namespace qev::merge
