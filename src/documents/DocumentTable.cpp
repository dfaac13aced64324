/*
 * Keeps the document table in one function-local static and answers lookups by number or path.
 * Numbers are vector indexes, so a new document takes the old size as its number, and the searches
 * start at 1 to pass over entry 0.
 */
#include "documents/DocumentTable.h"

DocumentTable &documentTable()
{
    static DocumentTable table;
    return table;
}

namespace mdlFile {

void ClearDocumentTable()
{
    documentTable() = DocumentTable{};
}

int AppendDocument()
{
    DocumentTable &table = documentTable();
    // Both vectors grow together, so one number indexes both. Growth may move the entries, so a
    // record pointer taken earlier must not be used afterwards.
    table.documents.append(nullptr);
    table.document_records.append(DocumentRecord{});
    return LastDocumentNumber();
}

int LastDocumentNumber()
{
    return int(documentTable().document_records.size()) - 1;
}

bool IsOpenDocument(int number)
{
    const QVector<DocumentRecord> &records = documentTable().document_records;
    return number >= 1 && number < records.size() && !records.at(number).closed;
}

frmContent *OpenDocumentWindow(int number)
{
    return IsOpenDocument(number) ? documentTable().documents.value(number) : nullptr;
}

int FindDocumentByPath(const QString &path)
{
    // Documents never saved have an empty path; without this test the first of them would match.
    if (path.isEmpty())
        return 0;
    const QVector<DocumentRecord> &records = documentTable().document_records;
    for (int n = 1; n < records.size(); ++n) {
        if (!records.at(n).closed && records.at(n).file_path == path)
            return n;
    }
    return 0;
}

int CountOpenDocuments()
{
    const QVector<DocumentRecord> &records = documentTable().document_records;
    int count = 0;
    for (int n = 1; n < records.size(); ++n) {
        if (!records.at(n).closed)
            ++count;
    }
    return count;
}

} // namespace mdlFile
