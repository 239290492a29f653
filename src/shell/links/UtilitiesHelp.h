#pragma once

#include <QString>

// The program's help: HTML pages in the "help" folder of the program folder.
// The contents page, the search page and one page per topic
// ("topic-<number>.html"): 93 latest changes, 35 updating, 33 technical
// support, 100 the general topic of the document windows, and the boxes'
// own topics by their help context id (the widget property "HelpContextID").
namespace Utilities {

QString HelpFolder();
// The page that help of the kind opens ("" for a kind that opens nothing);
// for kind 8 the topic of the focused box.
QString HelpFilePath(int Kind);
// Kinds: 0 contents, 1 search, 2 latest changes, 4 updating, 5 technical support, 8 the focused box.
void ShowHelp(int Kind);
// The topic of the focused box: its help context id when it is a text box or grid of a document window
// and the id is 1 or more, else 100.
int FocusedBoxTopic();

// "Удаленная поддержка": the remote-support program named by the setting (an installed
// executable, started without a shell), or else the support page (https only) in the browser.
void RunRemoteSupport();

// Where a test sees the remote-support program started; by default QProcess::startDetached.
using ProgramStarter = bool (*)(const QString &program);
void setProgramStarter(ProgramStarter starter);

} // namespace Utilities
