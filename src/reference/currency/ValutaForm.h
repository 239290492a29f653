#pragma once

#include "foundation/db/DataControl.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class MainGridClass;
class QAction;
class QMenu;
class QPushButton;
class TDBGrid;
class clsGridSearch;

namespace mdlValuta {

struct ChosenValuta
{
    QString code;
    QString name;
    QString abbr;
    double cours = 1;
    int kol = 1;
    QString date;
};

} // namespace mdlValuta

// "Курсы Валют": the workplace's current currency list with its rates, edited
// in the grid, loaded from the archive, files or the Internet, saved into the
// archive; opened as a chooser it answers the currency picked.
class ValutaForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool GridSearch_SearchEnabled READ GridSearch_SearchEnabled)
    Q_PROPERTY(bool GridSearch_PartialMatch READ GridSearch_PartialMatch)
public:
    explicit ValutaForm(QWidget *parent = nullptr, bool modeDontGiveAChoice = false);
    ~ValutaForm() override;

    // Shows a new window modally (an installed answerer gets it in place of the user); true after OK.
    static bool ShowModal(const QString &initCode, const QDate &requiredDate, bool modeDontGiveAChoice,
                          mdlValuta::ChosenValuta *chosen = nullptr);
    using Answerer = std::function<void(ValutaForm &)>;
    static void setAnswerer(Answerer answerer);

    // What the caller reads after the window closed.
    QString Code;
    QString ABBR;
    double Cours = 1;
    int Kol = 1;
    QString CurrencyName;
    QString CurrencyDate;
    QDate RequiredCurrencyDate;

    void setInitCode(const QString &code);
    QString initCode() const { return m_initCode; }
    bool OK() const { return m_ok; }
    bool dataChanged() const { return m_dataChanged; }
    bool GridSearch_SearchEnabled() const;
    bool GridSearch_PartialMatch() const;
    Q_INVOKABLE void OnFilterChange() {}

    TDBGrid *grid() const { return m_grid; }
    DataControl &data() { return m_data; }
    QAction *action(const QString &name) const;

    // The commands of the window.
    void DataRefresh(bool keepPosition);
    void ReadFromArchive(const QDate &date);
    void FromArchive();
    void FromFile();
    void FromInternet();
    void ToArchive();
    void AddCurrency();
    void DeleteCurrency();
    void ChangeName();
    void CreateFavorites();
    void KillFavorites();
    void ToggleOnlyFavorites();
    void Confirm();
    void CancelChoice();
    void SaveGridEdit();
    // The codes of the favourites list text ("('840','978')"); only three-digit codes count.
    static QStringList FavoriteCodes(const QString &favorites);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void connectGrid();
    void loadFavorites();
    void saveFavorites();
    void takeCurrentCode();
    void goToInitCode();
    void askToSaveChanges();
    void finish();

    TDBGrid *m_grid = nullptr;
    DataControl m_data;
    std::unique_ptr<MainGridClass> m_gridClass;
    clsGridSearch *m_search = nullptr;
    QMenu *m_menu = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QString m_initCode = QStringLiteral("000");
    QString m_favorites;
    bool m_onlyFavorites = false;
    bool m_modeDontGiveAChoice = false;
    bool m_ok = false;
    bool m_dataChanged = false;
    bool m_finished = false;
};

namespace mdlValuta {

// The currency window as a chooser; true when the user confirmed a row.
bool ChooseValuta(const QString &initCode, const QDate &date, ChosenValuta &chosen);
// "Внимание! " + text, a line break and the question; Yes opens the chooser.
bool AskToOpenValutaWindow(const QString &text, const QString &question, bool remind, const QDate &date);
void OfferCourseCorrection(const QDate &date);

} // namespace mdlValuta
