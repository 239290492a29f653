/*
 * Connects the main window and the settings dialog to the exchange, finance, help and support
 * functions by storing callables in their service objects. The lambdas capture nothing and look up
 * the finance singleton when they are called, so they hold no reference that could outlive its
 * object. An entry can be used once this function has run.
 */
#include "shell/links/ExchangeLinksInstall.h"

#include "shell/app/MainWindowServices.h"
#include "shell/links/UtilitiesHelp.h"
#include "shell/links/clsZAVFinance.h"
#include "shell/links/mdlZAVFormatExchange.h"
#include "shell/settings/ConfigFormServices.h"

void installExchangeLinks()
{
    auto &s = MainServices();
    s.GetPkxExchangeFlags = [](const QString &name, bool &second) { return mdlZAVFormatExchange::GetPkxExchangeFlags(name, second); };
    s.RunPkxExportTask = [](int docId, const QStringList &nds, bool report, bool throughPackage, const QString &packagePath,
                            const QString &packageFileName, const QString &path, bool minimized, bool async, QString &error) {
        return mdlZAVFormatExchange::RunPkxExportTask(docId, nds, report, throughPackage, packagePath, packageFileName, path,
                                                      minimized, async, error);
    };
    s.ToZAVFormat = [](int docId) {
        QString file;
        QString error;
        mdlZAVFormatExchange::ToZAVFormat(docId, {}, QString(), false, file, error);
    };
    s.FromZAVFormat = [] { mdlZAVFormatExchange::FromZAVFormat(); };
    s.FinanceCall = [] { ZAVFinance().FinanceCallWithoutParams(1, false); };
    s.FreeFinance = [] { ZAVFinance().FreeFinance(); };
    // The settings dialog's finance folder: found among the installed programs, kept as typed when not there.
    ConfigFormServices::instance().findFinancePath = [](const QString &current) { return ZAVFinance().FindFinancePath(current); };
    // Unlike the lambdas around it, this line runs during the install: ZAVFinance() is called now,
    // so the finance singleton is built here if nothing has asked for it before.
    ConfigFormServices::instance().financeFiles = {ZAVFinance().ProgDll()};
    s.ShowHelp = [](int kind) { Utilities::ShowHelp(kind); };
    s.RunRemoteSupport = [] { Utilities::RunRemoteSupport(); };
}
