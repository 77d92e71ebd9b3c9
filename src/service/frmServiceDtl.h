#pragma once

#include "service/ServiceEntryWindow.h"


// The diagnosis entry window: the intake receipt picked (posted, open, without a diagnosis), the examination,
// the parts and charges with their prices, and the service quotation's terms.
class frmServiceDtl : public ServiceEntryWindow {
    Q_OBJECT
public:
    explicit frmServiceDtl(QWidget* parent = nullptr);
    ~frmServiceDtl() override;

protected:
    void openEarlierPicker() override;
    LookUp earlierDocument(const QString& number) override;
};

// The work-order entry window: a posted, not cancelled diagnosis without a work order picked, its remark and
// lines (without prices) taken.
class frmSPKSDtl : public ServiceEntryWindow {
    Q_OBJECT
public:
    explicit frmSPKSDtl(QWidget* parent = nullptr);
    ~frmSPKSDtl() override;

protected:
    void openEarlierPicker() override;
    LookUp earlierDocument(const QString& number) override;
};

// The service-result entry window: a posted, open work order without a result picked, its lines taken.
class frmHSDtl : public ServiceEntryWindow {
    Q_OBJECT
public:
    explicit frmHSDtl(QWidget* parent = nullptr);
    ~frmHSDtl() override;

protected:
    void openEarlierPicker() override;
    LookUp earlierDocument(const QString& number) override;
};
