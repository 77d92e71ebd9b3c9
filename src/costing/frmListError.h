#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The list of documents that a cost replay could not cost, one entry per document ("Stock : <products> /
// Document No : <number>"). Shown modally; the operator closes it.
class frmListError : public QDialog {
    Q_OBJECT
public:
    explicit frmListError(QWidget* parent = nullptr);

    // `errors` as the replay keeps them: entry 0 is an empty placeholder and is not shown.
    void ShowMe(const QStringList& errors);
    QStringList entries() const;

private:
    QListWidget* m_list = nullptr;
};
