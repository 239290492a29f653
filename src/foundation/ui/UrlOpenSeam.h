#pragma once

#include <QUrl>

#include <functional>

// The one road by which the program hands an address to the desktop: help
// pages, "mailto:" letters. A test installs its own opener and sees the
// address; without one the desktop opens it (QDesktopServices), except on the
// offscreen platform, where nothing is opened and the answer is "not opened".
namespace UrlOpenSeam {

using Opener = std::function<bool(const QUrl &url)>;

// True when the address was handed over.
bool openUrl(const QUrl &url);

// A test's opener; an empty function removes it.
void setOpener(Opener opener);

} // namespace UrlOpenSeam
