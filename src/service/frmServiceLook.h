#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "service/clsService.h"

// A plain look-up over the diagnosis record (sort, search and the list grid, no toolbar): as a list
// (ShowMe) or as a picker (ShowLookUp) loading the picked row into the caller's clsService. Its caption names
// the type letter: "Hasil Diagnosa" (D), "Surat Perintah Kerja Serivce" (S), "Hasil Serivce" (any other).
// No window of the program opens it: the diagnosis picker is the diagnosis list itself.
class frmServiceLook : public MasterListWindow {
    Q_OBJECT
public:
    frmServiceLook();
    ~frmServiceLook() override;

    void ShowMe(const QString& xTipe);
    void ShowLookUp(clsService* xData, const QVariant& xFind, const QString& xTipe, const QString& xVendor);

protected:
    std::unique_ptr<MasterData> createData() const override { return std::make_unique<clsService>(); }
    void createEntry() override {}
    void releaseEntry() override {}
    void showEntry(bool) override {}
    void deleteData() override {}
    void openData() override;
    QString caption() const override;

private:
    clsService* service() const { return static_cast<clsService*>(data()); }
    QString m_tipe = QStringLiteral("D");
};
