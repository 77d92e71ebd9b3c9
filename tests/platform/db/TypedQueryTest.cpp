// A typed text split into its statements at each ';' outside quotes and comments, as each backend quotes, and the
// first word of a statement found behind comments: what the SQL window's refusals go by.
#include "platform/db/TypedQuery.h"

#include <gtest/gtest.h>

#include "QStringPrinters.h"

namespace {

TEST(TypedQuery, ATextIsSplitOnlyAtSemicolonsOutsideQuotesAndComments)
{
    struct Case {
        const char* text;
        int postgres, sqlite;  // statements seen
    };
    const Case cases[] = {
        {"SELECT 1", 1, 1},
        {"SELECT 1;  -- done", 1, 1},
        {" ; ;\n", 0, 0},
        {"SELECT 1; SELECT 2", 2, 2},
        {"COMMIT; DROP TABLE t", 2, 2},
        {"SELECT ';' AS a", 1, 1},
        {"SELECT 'it''s; here'", 1, 1},
        {"SELECT \"a;b\" FROM t", 1, 1},
        {"SELECT 1 -- ; DROP TABLE t\n", 1, 1},
        {"SELECT 1 /* ; DROP TABLE t */", 1, 1},
        {"SELECT 1 -- ;\n; DROP TABLE t", 2, 2},
        {"SELECT $$;$$", 1, 2},
        {"SELECT $q$ ; $q$, 1", 1, 2},
        {"SELECT E'\\'; DROP TABLE t'", 1, 2},
        {"SELECT '\\'; DROP TABLE t", 2, 2},
        {"SELECT [a;b] FROM t", 2, 1},
        {"SELECT `a;b` FROM t", 2, 1},
        {"SELECT /* a /* b */ ; */ 1", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(db::TypedQuery::statements(text, db::Backend::PostgreSQL).size(), c.postgres);
        EXPECT_EQ(db::TypedQuery::statements(text, db::Backend::SQLite).size(), c.sqlite);
    }
}

TEST(TypedQuery, TheFirstWordIsFoundBehindComments)
{
    const std::pair<const char*, const char*> cases[] = {
        {"pragma locking_mode = EXCLUSIVE", "PRAGMA"},
        {"  -- fast\n /* really */ Vacuum INTO 'x'", "VACUUM"},
        {"\n\tcommit", "COMMIT"},
        {"SELECT 1", "SELECT"},
        {"-- nothing", ""},
        {"(SELECT 1)", ""},
    };
    for (const auto& [text, word] : cases)
        EXPECT_EQ(db::TypedQuery::firstWord(QString::fromUtf8(text)), QString::fromLatin1(word)) << text;
}

}  // namespace
