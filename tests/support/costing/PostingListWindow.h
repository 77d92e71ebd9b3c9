#pragma once

// A document list window reduced to its posting: a list of documents (number, date), the post and unpost
// commands through a private frmPost, a data class whose Post records what it was asked and answers a result
// the test chooses, and a print that posts the current document through the posting gate. It follows the
// protocol every real list window follows, so the dialog and the gate are tested as their users drive them.

#include "costing/PostResult.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <QWidget>

class frmPost;

namespace testsupport {

// The data class's posting members: the range the list window hands over and a recording Post.
class RecordingPostData {
public:
    struct Call {
        bool post;
        QDate date1, date2;
        QString faktur1, faktur2;
    };

    QDate Post_Date1, Post_Date2;
    QString Post_Faktur1, Post_Faktur2;

    // Records the call and answers `answer`.
    costing::PostResult Post(bool post);

    QVector<Call> calls;
    costing::PostResult answer = costing::PostResult::completed({});
};

class PostingListWindow : public QWidget {
    Q_OBJECT
public:
    struct Document {
        QString number;
        QDate date;
        bool printed = false;
        bool posted = false;
    };

    // `module` is the rights id of the list; `noCheckClose` as the lists of documents that neither move stock
    // nor write journals set it.
    PostingListWindow(const QString& module, bool noCheckClose, QWidget* parent = nullptr);
    ~PostingListWindow() override;

    QVector<Document> documents;
    int current = 0;
    RecordingPostData data;
    int refreshes = 0;  // list re-reads

    // The post (true) or unpost (false) command of the list.
    void postCommand(bool post);
    // The print of the current document that also posts it: the gate decides whether it posts.
    void printAndPost();

    frmPost* dialog() const { return m_post; }

private:
    void onPostClose(bool xReturn, bool xPost);

    QString m_module;
    bool m_noCheckClose;
    frmPost* m_post = nullptr;
};

}  // namespace testsupport
