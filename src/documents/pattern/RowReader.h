#pragma once

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <variant>

// The rows a document takes over from another (an order's open lines and charges, a production record's lines, a
// transfer's source) read into plain structs: each struct declares which column fills which member, and what a
// row computes beyond its columns comes after them.
namespace documents {

// One column and the member of T it fills: a text (NULL read as "") or a number (NULL or not a number read as 0).
template <class T>
struct RowMember {
    const char* field;
    std::variant<QString T::*, double T::*> into;
};

// Appends every row of `rs`, from its first, to `out`: the members of `fields` from their columns, then `more`
// (when given) on the row just read.
template <class T>
void readRows(db::Recordset& rs, std::initializer_list<RowMember<T>> fields, QList<T>* out,
              const std::function<void(const db::Recordset&, T&)>& more = {})
{
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        T row;
        for (const RowMember<T>& f : fields) {
            const QString name = QString::fromLatin1(f.field);
            if (const auto* text = std::get_if<QString T::*>(&f.into))
                row.*(*text) = rs.text(name);
            else
                row.*(std::get<double T::*>(f.into)) = rs.number(name);
        }
        if (more)
            more(rs, row);
        out->append(row);
    }
}

}  // namespace documents
