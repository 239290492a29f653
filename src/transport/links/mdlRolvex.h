#pragma once

#include <QString>

namespace Rolvex {
class TrainState;
}

// The link to the border-station program "Мерилан": the one train state of the program, its
// opening with the program's messages, its closing at shutdown, the database it works on and
// the package form.
namespace mdlRolvex {

// The open state (nullptr while none is open).
Rolvex::TrainState *GetTrainState();
// True when the state is ready (also when it already was); an open that fails leaves none.
bool OpenTrainState();
// Ends and releases the state; true when done or none was open.
bool CloseTrainState();
// Whether the program is installed; never leaves a state behind.
bool TrainStateAvailable();
// The program's database path; "" when its state cannot be opened. Leaves the state as it found it.
QString GetTrainDatabasePath();
// Shows the program's form of the package; leaves the state as it found it.
void PrintDoc(int packageId, bool flag);
// Opens the state on the program's database: false when the path is wrong or the user gives up.
bool InitTrainState();
// Reports the pending failure of the program's objects: 4 retry, 3 give up.
int HandleTrainStateError();

// The document package linked to a declaration, and that declaration's archive number.
int &gDocPackageId();
QString &gDocPackageNd();

} // namespace mdlRolvex
