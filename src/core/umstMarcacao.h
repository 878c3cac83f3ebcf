#pragma once

#include "core/umstRelatorio.h"

#include <memory>

class Dataset;
class DBGrid;
class FiltroTemporario;
class QPushButton;

// The base of the printing windows that work on rows marked in the data
// itself ('S' or 'N' in a column of a shared dataset: the products to
// label, the sales to dispatch): a read-only grid of the dataset, where a
// double click toggles the row's mark and posts it and marked rows paint
// aqua, the button "Desmarcar Todos" and the report button of
// TmstRelatorio. While the window is open the dataset shows only the
// rows of `filtro`; closing puts the dataset's own filter back. A window
// unmarks all its rows through its data layer's action (DesmarcarTodos).
class TmstMarcacao : public TmstRelatorio {
    Q_OBJECT
public:
    TmstMarcacao(const QString &name, const QString &titulo, Dataset &dados, const QString &campoChave,
                 const QString &campoMarca, const QString &filtro, QWidget *parent = nullptr);
    ~TmstMarcacao() override;

    DBGrid *grdDados;
    QPushButton *btnDesmarcarTodos;

    // The current row's mark 'S' <-> 'N', posted.
    void AlternarMarca();
    // Every marked row of the dataset gets 'N' (all or nothing, in one
    // transaction of the data layer): the button "Desmarcar Todos".
    virtual void DesmarcarTodos() = 0;

    void FormClose() override;

protected:
    Dataset &Dados() const { return m_dados; }
    // Shows the dataset's rows through another filter (or the window's own).
    void Filtrar(const QString &filtro);

private:
    Dataset &m_dados;
    QString m_chave;
    QString m_marca;
    std::unique_ptr<FiltroTemporario> m_filtro;
};
