// velk print-pdf [--escp|--pcpr] IN OUT: a captured printer stream (what a
// file: printer destination collected) rendered into a PDF.
#pragma once
#include <string>
#include <vector>

namespace velk {

// The command's arguments after "print-pdf"; the exit status (0 done, 1 the
// stream or the PDF could not be read or written, 2 bad arguments).
int PrintPdf(const std::vector<std::string>& args);

}  // namespace velk
