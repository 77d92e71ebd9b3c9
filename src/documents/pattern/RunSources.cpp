/*
 * Builds one select for each run source of the given kind and hands it, with the document numbers,
 * to holdSourcesOfRun.
 */
#include "documents/pattern/RunSources.h"

#include "documents/pattern/DrawnDocuments.h"

namespace drawn {

void holdRunSources(std::span<const RunSource> sources, const char* tipe, const QStringList& numbers)
{
    for (const RunSource& s : sources) {
        if (qstrcmp(s.tipe, tipe) != 0)
            continue;
        // Program-written names and kinds only: the numbers go in bound (holdSourcesOfRun).
        const QString kind = QString::fromLatin1(s.tipe);
        // The text ends at "in", so the list of numbers must be added after it. Both Tipe and the
        // source's own kind column must equal the kind.
        holdSourcesOfRun(s.key, QString::fromLatin1(s.drawing),
                         QStringLiteral("select NoFaktur, ") + QString::fromLatin1(s.numberColumn) + QStringLiteral(" from ")
                             + QString::fromLatin1(s.table) + QStringLiteral(" where PTID=? and LOID=? and Tipe='") + kind
                             + QStringLiteral("' and ") + QString::fromLatin1(s.kindColumn) + QStringLiteral("='") + kind
                             + QStringLiteral("' and NoFaktur in"),
                         numbers);
    }
}

}  // namespace drawn
