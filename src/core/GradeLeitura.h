#pragma once

#include "platform/ui/DBGrid.h"

#include <vector>

class Dataset;
class QWidget;

// A grid the user only reads (the receipts of an order, the sales that
// invoiced it), named as the window names it, over `dataset`: its columns
// from a table of field, width in characters and title, none of them
// editable, and no row added, changed or deleted from it.
DBGrid *NovaGradeLeitura(QWidget *pai, const QString &nome, Dataset *dataset, std::vector<DBGrid::Column> colunas);
