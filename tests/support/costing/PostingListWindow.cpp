/*
 * Plays a document list window for tests. The post command opens a posting dialog on the current
 * document, and the dialog's close signal copies its range into a recording object that logs the
 * call and returns a preset answer. Printing skips the dialog and asks the posting gate directly.
 * Both commands index `documents` with `current`, which must be a valid position unless the list
 * is empty.
 */
#include "PostingListWindow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingGate.h"
#include "costing/frmPost.h"

namespace testsupport {

costing::PostResult RecordingPostData::Post(bool post)
{
    calls.push_back({post, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2});
    return answer;
}

PostingListWindow::PostingListWindow(const QString& module, bool noCheckClose, QWidget* parent)
    : QWidget(parent), m_module(module), m_noCheckClose(noCheckClose)
{
    // one private dialog for the life of the list window
    m_post = new frmPost(this);
    connect(m_post, &frmPost::MeClose, this, &PostingListWindow::onPostClose);
}

PostingListWindow::~PostingListWindow() = default;

void PostingListWindow::postCommand(bool post)
{
    if (documents.isEmpty() || !oSystem->AllowAccess(m_module, 5, true))
        return;
    const Document& d = documents.at(current);
    // Both ends of the range get the same number, so the dialog starts on one document.
    m_post->setFaktur1(d.number);
    m_post->setFaktur2(d.number);
    if (m_noCheckClose)
        m_post->setNoCheckClose(true);
    m_post->ShowMe(post);
}

void PostingListWindow::onPostClose(bool xReturn, bool xPost)
{
    // Closing without a result posts nothing and keeps the previous range in `data`.
    if (!xReturn)
        return;
    data.Post_Date1 = m_post->Date1();
    data.Post_Date2 = m_post->Date2();
    data.Post_Faktur1 = m_post->Faktur1();
    data.Post_Faktur2 = m_post->Faktur2();
    if (data.Post(xPost).refreshesList())
        ++refreshes;
}

void PostingListWindow::printAndPost()
{
    if (documents.isEmpty())
        return;
    Document& d = documents[current];
    d.printed = true;  // printed whatever the gate says
    const auto verdict = costing::PostingGate::check(m_module, d.date);
    if (!verdict.allowed()) {
        oSystem->SayAlert(verdict.refusal());
        return;
    }
    d.posted = true;
}

}  // namespace testsupport

#include "moc_PostingListWindow.cpp"
