#pragma once

#include <QString>

#include <functional>

class QWidget;

// The document forms by class name. Each form registers how it is made when
// the program starts; the look-ups of the kinds then make or find them here.
namespace DocumentForms {

using Factory = std::function<QWidget *()>;

// An empty factory removes the form.
void Register(const QString &className, Factory factory);
bool IsRegistered(const QString &className);

// A fresh instance, owned by the caller; null when the form is not registered.
QWidget *Create(const QString &className);

// The one shared instance of a form, made on first use and kept while it lives.
QWidget *Instance(const QString &className);

} // namespace DocumentForms
