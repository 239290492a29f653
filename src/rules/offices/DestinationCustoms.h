#pragma once

#include <QString>

// The office of destination of box 53: the customs house or the post, the
// office found from the station of destination, and the warning when station,
// place of delivery and office of destination do not fit together.
namespace mdlEditAuto {

// Whether box 53 is to hold the customs house rather than the post. Asks the
// user unless the code is a customs house itself or "Не предлагать выбор в
// дальнейшем" was ticked since the program started; the answer becomes the
// setting. cancel, when given, offers Cancel: it says on entry whether Cancel is
// offered and on return whether the user cancelled (the setting then stands).
bool AskIfHeadCustoms(const QString &country, const QString &code, const QString &name, const QString &headCode,
                      const QString &headName, bool *cancel = nullptr);
// Forgets "Не предлагать выбор в дальнейшем" (a new program run).
void ForgetHeadCustomsAnswer();
// Whether "Не предлагать выбор в дальнейшем" was ticked since the program started.
bool HeadCustomsAnswerKept();

// An office about to go into box 53: an empty country becomes the office's own, and code and
// name become the customs house's when AskIfHeadCustoms says so. cancelled says on entry
// whether Cancel is offered and on return whether the user cancelled.
void ApplyDestinationOfficeChoice(QString &country, QString &code, QString &name, bool &cancelled);

// Tells that no single office serves the station: for fewer than two offices it offers to look
// on the station map (OK shows the station there and answers true); for two or more it asks to
// choose one from the classifier (answers false).
bool ReportStationCustomsNotFound(const QString &stationCode, const QString &countryAbc2, int count);

// The office of destination from the station: code is kept when it is a post
// of a known customs house, else it becomes the one office the station is served
// by (count: the number of offices listed, for the caller's message). Then name
// gets the office's name, and outCode/outName the office for box 53, the
// customs house when AskIfHeadCustoms says so.
void FindDestinationCustoms(const QString &country, const QString &station, QString &code, QString &name,
                            QString &outCode, QString &outName, bool &cancel, int &count);

// Warns "Внимание!" when the classifier of stations and customs offices does
// not list the place of delivery (or, without one, the office of destination)
// for the station, or when the office of destination is not the one the place
// of delivery asks for. Says nothing for an empty station.
void CheckDestinationCustoms(const QString &destinationCountry, const QString &station, const QString &deliveryCode,
                             const QString &destinationCode);

} // namespace mdlEditAuto
