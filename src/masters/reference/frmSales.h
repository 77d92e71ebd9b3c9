#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsSales.h"
#include "masters/reference/frmSalesCust.h"
#include "masters/reference/frmSalesIn.h"

// The salesmen and technicians of the login company and location: a browser only. Enter and a double click
// do nothing; F5 shows the salesman's customers, F9 removes all of them. A salesman is deleted whatever
// still names him.
class frmSales : public MasterListWindowOf<clsSales, frmSalesIn, ListUse::BrowserOnly> {
    Q_OBJECT
public:
    frmSales();

    void ShowCustomers();
    void RemoveCustomers();
    frmSalesCust* customerWindow() const { return m_customers.get(); }

protected:
    bool onGridKey(int key) override;

private:
    ui::WindowPtr<frmSalesCust> m_customers;
};
