/*
 * Supplies the payable side of a shared validation list: two approval buttons, posting of the
 * current row and the words for its print. Approval keys go to the data class, other keys to the
 * base window. Posting runs the shared range routine on one document and explains a run that
 * changed nothing.
 */
#include "payables/frmPayAP.h"

#include "payables/PayAPSave.h"

frmPayAP::frmPayAP()
    : ValidationListWindowOf({QStringLiteral("Validasi Hutang"), QStringLiteral("INV_VALIDASI_AP"), QStringLiteral("V_AP"),
                              QStringLiteral("F6=Show Validation"), validation::takenOverText()})
{
    setObjectName(QStringLiteral("frmPayAP"));
    tlbMenu->addButton(QStringLiteral("Approve"), QStringLiteral("Approve"));
    tlbMenu->addButton(QStringLiteral("UnApprove"), QStringLiteral("Un Approv"));
}

frmPayAP::~frmPayAP() = default;

void frmPayAP::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Approve") || key == QLatin1String("UnApprove"))
        dataClass()->ApproveTrans(key == QLatin1String("Approve"));
    else
        ValidationListWindowOf::onToolbarButton(key);
}

void frmPayAP::postCurrent(bool post)
{
    getData();
    clsPayAP* d = dataClass();
    const QString number = d->NoFaktur;
    // Both flags are copied before the run, so the message below describes the state the run
    // started from.
    const bool wasPosted = d->Posted, approved = !d->ApproveBy.trimmed().isEmpty();
    // Both ends of the date and number ranges are equal, so the run covers this validation alone.
    const costing::PostResult result = documents::postRange(*d, post, {d->Tanggal, d->Tanggal, number, number});
    if (result.kind() == costing::PostResult::Kind::NothingToDo) {
        // The run left the validation as it was: say why.
        QString why;
        // The posted flag is tested first: a posted validation reads as already posted, approved
        // or not. Approved but unposted gives an empty text, so no alert appears here.
        if (post)
            why = wasPosted ? QStringLiteral("Validasi ") + number + QStringLiteral(" sudah diposting...!!!")
                  : approved ? QString()
                             : QStringLiteral("Validasi ") + number + QStringLiteral(" belum di-approve, tidak dapat diposting...!!!");
        else
            why = !wasPosted ? QStringLiteral("Validasi ") + number + QStringLiteral(" belum diposting...!!!")
                             : QStringLiteral("Validasi ") + number + QStringLiteral(" telah dibayar, tidak dapat di-unposting...!!!");
        if (!why.isEmpty())
            oSystem->SayAlert(why);
    }
    refreshAfter(result, post);
}

frmPayAP::PrintWords frmPayAP::printWords() const
{
    return {QStringLiteral("Validasi_AP"), QStringLiteral("Laporan Nota Validasi Hutang"), QStringLiteral("DiBuat")};
}

void frmPayAP::registerPrints() { registerValidationRows(QStringLiteral("Validasi_AP"), &clsReport::OpenValidasi_AP); }

#include "moc_frmPayAP.cpp"
