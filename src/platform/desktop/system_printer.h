#pragma once

#include "platform/desktop/printer.h"

#include <memory>

namespace desktop {

/// The user's default printer. Throws values::Error when there is none.
std::shared_ptr<Printer> defaultPrinter();
/// The same printer by its name, for another program to print on.
QString defaultPrinterName();

/// A printer whose pages go to a PDF file, drawn as they are for paper.
std::shared_ptr<Printer> filePrinter(const QString& path);

/// Puts `printer` in the place of the default printer, for tests; a null one brings that back.
void setDefaultPrinter(std::shared_ptr<Printer> printer);

} // namespace desktop
