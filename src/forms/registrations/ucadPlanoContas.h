#pragma once

#include "core/umstLista.h"

#include <memory>

class IncrementalSearch;
class QAction;
class QActionGroup;
class QMenuBar;
enum class SelecaoPlanoContas;

// "Plano de Contas": the chart of accounts (QSV_PLANOCONTAS) of the
// financial module, synthetic accounts in bold, with its selections, the
// printout, and the tools: the check of the clients' and suppliers'
// accounts, the text import and export, the delete of the accounts
// selected and their posting again. An account is added and modified in
// the editor ("Plano de Contas").
//
// While the window is open the posted analytic accounts keep their
// registrations (the module's mode "P"); when it closes, however it closes,
// the module's chart goes back to its statement, unfiltered, and the mode
// to the one it had before.
class TcadPlanoContas : public TmstLista {
    Q_OBJECT
public:
    explicit TcadPlanoContas(QWidget *owner = nullptr);
    ~TcadPlanoContas() override;

    QMenuBar *mnuPrincipal;
    QAction *mnuAtivos;
    QAction *mnuInativos;
    QAction *mnuContabeis;
    QAction *mnuNaoContabeis;
    QAction *mnuSemCodigoReduzido;
    QAction *mnuGrupoAtivo;
    QAction *mnuGrupoPassivo;
    QAction *mnuGrupoReceitas;
    QAction *mnuGrupoDespesas;
    QAction *mnuGrupoTodos;
    QAction *mnuRelacaoPlanoContas;
    QAction *mnuVerificarContas;
    QAction *mnuImportarPlanoContas;
    QAction *mnuExportarPlanoContas;
    QAction *mnuApagarPlanoContas;
    QAction *mnuReeditarPlanoContas;
    IncrementalSearch *edtProcurarCodigo;
    IncrementalSearch *edtProcurarClassificacao;
    IncrementalSearch *edtProcurarTitulo;

    void FormClose() override;
    void btnNovoClick() override;
    void btnModificarClick() override;
    void btnApagarClick() override;

    // The selections of the menus: the chart read with the statement, the
    // item checked.
    void Selecionar(SelecaoPlanoContas selecao, QAction *item);
    void mnuRelacaoPlanoContasClick();
    void mnuVerificarContasClick();
    void mnuImportarPlanoContasClick();
    void mnuExportarPlanoContasClick();
    void mnuApagarPlanoContasClick();
    void mnuReeditarPlanoContasClick();

    static QString ContaSistemaText();

private:
    class EstadoAnterior;
    void montarMenus();
    void montarProcuras();
    void abrirEditor();
    // The ids of the accounts on show, from the first.
    QList<int> contasSelecionadas();

    std::unique_ptr<EstadoAnterior> m_anterior;
    QActionGroup *m_selecoes;
};
