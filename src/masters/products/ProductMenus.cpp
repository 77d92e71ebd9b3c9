#include "masters/products/ProductMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "masters/products/frmGroupStock.h"
#include "masters/products/frmHargaJual.h"
#include "masters/products/frmStock.h"
#include "masters/products/frmStockGdgMaxMin.h"
#include "masters/products/frmStockInfo.h"
#include "masters/products/frmStockPack.h"
#include "masters/products/frmStockScope.h"
#include "platform/ui/WindowHost.h"

#include <memory>

namespace {

// A modal side window of the product list, made for one showing.
template <class W, class Show>
void showModal(const OpenerRegistry::CloseHandler& onClose, Show show)
{
    auto w = std::make_unique<W>();
    bool saved = false;
    QObject::connect(w.get(), &W::MeClose, [&saved](bool s) { saved = s; });
    show(*w);
    if (onClose)
        onClose(saved, {});
}

// A sheet window: one per product, brought forward when that product's sheet is already open.
template <class W>
void showSheet(const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose)
{
    const QString code = args.value(QStringLiteral("code")).toString();
    W* w = ui::WindowHost::instance<W>(code.toUpper());
    if (onClose && !w->isOpen())
        QObject::connect(w, &ui::ChildWindow::MeClose, w, [onClose](bool saved) { onClose(saved, {}); },
                         Qt::SingleShotConnection);
    w->ShowMe(code);
}

}  // namespace

void registerProductWindows()
{
    MenuRegistry::instance().add(QStringLiteral("mnuProduk"), [] { ui::WindowHost::instance<frmStock>()->ShowMe(); });
    MenuRegistry::instance().add(QStringLiteral("mnuHargaJual"), [] {
        frmHargaJual w;
        w.ShowMe();
    });

    OpenerRegistry& openers = OpenerRegistry::instance();
    openers.add(QStringLiteral("frmGroupStock"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        showModal<frmGroupStock>(onClose, [&args](frmGroupStock& w) {
            w.ShowMe(args.value(QStringLiteral("code")).toString(), args.value(QStringLiteral("name")).toString());
        });
    });
    openers.add(QStringLiteral("frmStockInfo"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        showModal<frmStockInfo>(onClose, [&args](frmStockInfo& w) {
            w.ShowMe(args.value(QStringLiteral("code")).toString(), args.value(QStringLiteral("name")).toString());
        });
    });
    openers.add(QStringLiteral("frmStockGdgMaxMin"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        showModal<frmStockGdgMaxMin>(onClose,
                                     [&args](frmStockGdgMaxMin& w) { w.ShowMe(args.value(QStringLiteral("code")).toString()); });
    });
    openers.add(QStringLiteral("frmStockScope"), &showSheet<frmStockScope>);
    openers.add(QStringLiteral("frmStockPack"), &showSheet<frmStockPack>);
}
