#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "sales/clsCabutDO.h"
#include "sales/frmCabutDOIn.h"

#include <memory>

class frmPeriode;

// The release-note list ("Cabut DO", menu mnuCabutDO): the notes of one month (the server date's at opening;
// F3 chooses another through the month dialog). New (Insert), Edit (Enter), Delete and Print with the rights
// of INV_JUAL; a note dated on or before the close date is not deleted ("Transaksi Periode ini Telah
// ditutup...!!!"). Print shows "CabutDO" with the company and the note's remark. Nothing is posted.
class frmCabutDO : public DocumentListWindowOf<clsCabutDO, frmCabutDOIn> {
    Q_OBJECT
public:
    frmCabutDO();
    ~frmCabutDO() override;

    void PrintCabutDO();
    // F3: the month dialog; a confirmed month reads the list again.
    void chooseMonth();
    frmPeriode* monthDialog() const { return m_month.get(); }

protected:
    void prepareData(clsCabutDO& d) const override;
    bool refuseDelete() override;
    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Cabut DO"); }

private:
    std::unique_ptr<frmPeriode> m_month;
};
