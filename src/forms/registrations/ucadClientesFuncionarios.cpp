/*
 * The employee-clients list window. Before the constructor body runs, m_anterior records the
 * financial module's clients selection, its CadastroFuncionario flag and its ModoPlanoContas. The
 * body then narrows tblClientes to the employees and sets the flag to "S" and the mode to "C".
 * FormClose releases m_anterior, and that puts the recorded values back. If the window is
 * destroyed without closing, the unique_ptr's destruction puts them back instead. The grid edits
 * the limit and the active flag in place, and the "Senha" button writes TX_SENHA on the current
 * row.
 */
#include "forms/registrations/ucadClientesFuncionarios.h"

#include "core/ufrmSenha.h"
#include "data/comercial/ConsultasCadastros.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

// What the window changes in the financial module, put back once when it
// closes (or is destroyed without closing).
class TcadClientesFuncionarios::EstadoAnterior {
public:
    // Built in the window's member initializer list, so the three values are read before the
    // constructor changes any of them.
    EstadoAnterior()
        : m_clientes(clientes()),
          m_cadastroFuncionario(dtmQuistavell()->CadastroFuncionario),
          m_modoPlanoContas(dtmQuistavell()->ModoPlanoContas)
    {
    }
    ~EstadoAnterior()
    {
        // With the financial module gone there is nothing to write back to. Only
        // m_clientes.Esquecer() runs, and the two saved strings are dropped.
        TdtmQuistavell *quistavell = dtmQuistavell();
        if (!quistavell) {
            m_clientes.Esquecer();
            return;
        }
        // m_clientes is destroyed after this body, as every member is.
        quistavell->CadastroFuncionario = m_cadastroFuncionario;
        quistavell->ModoPlanoContas = m_modoPlanoContas;
    }
    // Not copyable, so each window holds exactly one record and the restore runs once.
    EstadoAnterior(const EstadoAnterior &) = delete;
    EstadoAnterior &operator=(const EstadoAnterior &) = delete;

    // dtmQuistavell() is dereferenced here, so the module must exist whenever this is called.
    static Query &clientes() { return dtmQuistavell()->tblClientes; }

private:
    SelecaoTemporaria m_clientes;
    QString m_cadastroFuncionario;
    QString m_modoPlanoContas;
};

// m_anterior is initialized before the body, so it captures tblClientes before
// SelecionarFuncionariosClientes changes its statement.
TcadClientesFuncionarios::TcadClientesFuncionarios(QWidget *owner)
    : TmstLista(u"cadClientesFuncionarios"_s, owner), m_anterior(std::make_unique<EstadoAnterior>())
{
    setWindowTitle(u"Cadastro de Funcionários Clientes da Loja"_s);
    TdtmQuistavell *quistavell = dtmQuistavell();
    Query &funcionarios = quistavell->tblClientes;
    SelecionarFuncionariosClientes(funcionarios);
    funcionarios.Open();
    AbrirDatasets({&quistavell->tblConfiguracao, &quistavell->tblPlanoContas});
    // Set only after the previous values are saved. They stay in force until FormClose or
    // destruction.
    quistavell->CadastroFuncionario = u"S"_s;
    quistavell->ModoPlanoContas = u"C"_s;

    dtsDB->SetDataSet(&funcionarios);
    grdLista->AddColumn(u"TX_NOME"_s, 40, u"Nome"_s);
    grdLista->AddColumn(u"VL_LIMITE"_s, 12, u"Limite"_s);
    grdLista->AddColumn(u"VL_DISPONIVEL"_s, 12, u"Disponível"_s, true);
    grdLista->AddColumn(u"TP_SITUACAO"_s, 5, u"Ativo"_s);
    // The "Ativo" column shows TP_SITUACAO as a check box over the values "A" and "I".
    grdLista->SetCheckBoxEditor(u"TP_SITUACAO"_s, u"A"_s, u"I"_s);
    grdLista->OnColExit = [this] { grdListaColExit(); };

    btnSenha = BotaoDaLista(this, u"btnSenha"_s, u"Senha"_s, [this] { btnSenhaClick(); });
}

TcadClientesFuncionarios::~TcadClientesFuncionarios() = default;

void TcadClientesFuncionarios::FormClose()
{
    // reset() runs ~EstadoAnterior now. The later destructor then finds an empty pointer and
    // restores nothing twice.
    TmstLista::FormClose();
    m_anterior.reset();
}

void TcadClientesFuncionarios::grdListaColExit()
{
    Dataset &funcionarios = dtmQuistavell()->tblClientes;
    // Acts only when leaving VL_LIMITE while the row is being edited. Other columns and browsing
    // do nothing.
    if (grdLista->SelectedField() != u"VL_LIMITE" || !dtsDB->Editing())
        return;
    Field &limite = funcionarios.FieldByName(u"VL_LIMITE"_s);
    // Leaving the column with the limit as it was triggers no recomputation.
    if (limite.Value() != limite.OldValue())
        dtmOvani()->AtualizarCreditoCliente(funcionarios);
}

void TcadClientesFuncionarios::btnSenhaClick()
{
    Dataset &funcionarios = dtmQuistavell()->tblClientes;
    // With no employee there is no row to hold a password, so no dialog opens.
    if (funcionarios.IsEmpty())
        return;
    // The password compared against is the employee's own.
    QPointer<TfrmSenha> janela = new TfrmSenha(this);
    janela->SenhaAtual = funcionarios.FieldByName(u"TX_SENHA"_s).AsString();
    QString senha;
    // Capturing senha by reference works because the connection is made before the blocking
    // ShowModal, and senha outlives it.
    connect(janela, &QDialog::accepted, this, [&senha, janela] { senha = janela->edtSenha->text(); });
    // A cancelled dialog leaves the row untouched.
    if (janela->ShowModal() != QDialog::Accepted)
        return;
    // Edit only when not already editing, so limit or situation changes pending in the grid are
    // posted together with the password.
    if (!dtsDB->Editing())
        funcionarios.Edit();
    // Kept as typed: the point-of-sale program compares it so.
    funcionarios.FieldByName(u"TX_SENHA"_s).SetAsString(senha);
    funcionarios.Post();
}
