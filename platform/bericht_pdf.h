#pragma once
// Inside the report component: PDF files that QPdfWriter wrote for runs of
// pages, joined into one document. A large report is written in parts at the
// same time, one thread each; the joined file has the parts' pages in order,
// every part keeping its own resources and font subsets.

#include <QByteArray>
#include <vector>

namespace voru {

// False when a part is not built as QPdfWriter builds its files (one
// cross-reference table, generation 0, a flat page tree); `ergebnis` is then
// of no use and the caller writes the document in one part.
bool PdfTeileVerbinden(const std::vector<QByteArray>& teile, QByteArray& ergebnis);

}  // namespace voru
