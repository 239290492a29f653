#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class MainGridClass;
class QDate;
class QWidget;
class Recordset;

// What the edit commands and the goods operations of the documents hand to the
// box rules and the reference pickers, which are built above the documents and
// fill these at start-up. An empty entry skips its step.
struct BoxRuleHooks
{
    // The rule or picker of the focused box (F4); field empty: the active box.
    std::function<void(QWidget *form, const QString &field)> ChooseForDeclarationBox;
    std::function<void(QWidget *form, const QString &field)> ChooseForPageBox;
    // F9: the box filled by its rule (mode 0: asked by the user).
    std::function<void(QWidget *form, const QString &field, int mode)> AutoFillGrafa;
    std::function<void(QWidget *form)> AutoFillPageBox;
    std::function<void(QWidget *form)> AutoFillListedGrafas;
    // F5 on a table box: the list editor, or the table dialog of the goods item.
    std::function<void(QWidget *box)> EditInTextualList;
    std::function<void(QWidget *box, int goodsNumber)> GrafaTableDialog;
    std::function<void(QWidget *form)> FillGrafa18_21;
    // The presented documents of one goods item copied to another (0: every item of the target).
    std::function<bool(const QString &fromNd, int fromG32, const QString &toNd, int toG32)> Copy_QenDopPresDocs;
    // F8: the constants of the firms database into the focused box.
    std::function<void()> InsertConstant;
    // Fills the other code of a pair (numeric and letter country or currency codes).
    std::function<void(QWidget *box)> OnLostFocusTwinCodes;
    // The document currency (gValutaDoc) takes the currency code of box 22.
    std::function<void(const QString &code)> SetDocumentCurrency;
    // The goods item chosen in the list chooser: its G32, or an invalid value.
    std::function<QVariant(const QString &title, const QString &sql)> SelectGoodsItem;
    // The parties of the form's document into the firms directory ("Пополнить архив фирм"); dontCheck:
    // the questions' check box "Не проверять архив фирм", handed in and back.
    std::function<void(QWidget *form, bool &dontCheck)> SaveFirmsAttrib;
    std::function<void()> AutoGrafa06;

    // The goods list of a declaration.
    // "Перенести суммы в декларацию?": the places and the invoice value, editable; the answer 6 ("Да", the
    // edited values handed back), 7 ("Нет") or 2 ("Отмена").
    std::function<int(double &placeCount, double &invoiceValue)> ConfirmTotals;
    // A goods weight rounded by the rule of the declaration date (unchanged when rounding is off).
    std::function<double(double weight, const QDate &declarationDate)> RoundDeclarationWeight;
    // "Дополнительные расходы": the expenses dialog, then on OK their distribution over the goods rows.
    // refreshTotals re-reads the window's totals; totalOf gives a sum
    // of them by its name ("TotalG35", "TotalG42"). True when the expenses were distributed.
    struct GoodsExpensesTarget
    {
        QWidget *window = nullptr;
        Recordset *goods = nullptr;
        MainGridClass *grid = nullptr;
        std::function<void()> refreshTotals;
        std::function<QVariant(const QString &total)> totalOf;
    };
    std::function<bool(const GoodsExpensesTarget &target)> DistributeGoodsExpenses;
};

// The one set of the program.
BoxRuleHooks &boxRuleHooks();
