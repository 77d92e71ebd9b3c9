#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The pictures of one product in Inv_Stock_Images: a number unique within the product (counting from 1), a
// name, the path of the file it was loaded from and the file's bytes, unchanged.
//
// A new picture takes its number inside the saving transaction, under a lock of the product, as the highest
// stored number + 1: two workstations attaching at once never share a number, and the numbers of deleted
// pictures come back only when they were the highest. Failures stay in the shared error state.
class clsStockImages {
public:
    struct Picture {
        int no = 0;
        QString name;
        QString path;
    };

    explicit clsStockImages(QString stockId) : m_stockId(std::move(stockId)) {}

    const QString& stockId() const { return m_stockId; }

    // The product's pictures by number (without their bytes); false when the read failed.
    bool load(QList<Picture>& out) const;
    // The bytes of picture `no` (empty when there is none, or the read failed: see nErrNo).
    QByteArray bytes(int no) const;
    // Stores the bytes as picture `no`, or as a new picture when `no` is 0 (replacing a picture keeps its number;
    // one that another workstation deleted meanwhile is added again under its number). The name is
    // `type` + `code` + "." + the number; the path is kept as the file's name, cut to the column's 250
    // characters. Answers the number stored, 0 on failure (nothing written).
    int save(int no, const QString& type, const QString& code, const QString& path, const QByteArray& bytes) const;
    // Deletes picture `no`; false when the delete failed.
    bool remove(int no) const;

    static constexpr int kPathWidth = 250;

private:
    QString m_stockId;
};
