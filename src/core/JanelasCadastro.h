#pragma once

#include "platform/ui/DBNavigator.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <optional>
#include <initializer_list>
#include <vector>

class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class DBMemo;
class DataSource;
class Dataset;
class Field;
class Query;
class QDialog;
class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
struct PostalAddress;

// What the registration windows share.

// The fixed list of a registration's situation: "Ativo" A, "Inativo" I.
QStringList LegendasSituacao();
QStringList ValoresSituacao();
// The 27 state abbreviations, in the order of the fiscal tables (AC, AL,
// AP, AM, ... TO).
QStringList SiglasEstados();

// A grid column over TP_SITUACAO (or another field) chosen from "Ativo" and
// "Inativo".
void ColunaSituacao(DBGrid *grid, const QString &campo = QStringLiteral("TP_SITUACAO"), int largura = 10,
                    const QString &titulo = QStringLiteral("Situação"));
// A column of an id shown by the `exibido` field of the row of `lista`
// whose `chave` it holds.
DBLookupCombo *ColunaLookup(DBGrid *grid, const QString &campo, int largura, const QString &titulo, Dataset *lista,
                            const QString &chave, const QString &exibido);
// The column of a lookup field declared on the grid's dataset (TX_CLASSE):
// it holds the field's key (ID_CLASSE), shows the name the field reads and
// is edited with a combo of the rows the field reads from.
// Gives the column's combo (for a list that takes what is typed).
DBLookupCombo *ColunaLookup(DBGrid *grid, const QString &campoLookup, int largura, const QString &titulo);
// The same where a window offers fewer rows than the field reads (the
// active ones, the kinds a Part allows): the combo lists `restrita`, whose
// `chave` holds the field's key and `exibido` the name shown.
struct ListaRestrita {
    Dataset *lista;
    QString chave;
    QString exibido;
};
DBLookupCombo *ColunaLookup(DBGrid *grid, const QString &campoLookup, int largura, const QString &titulo,
                            const ListaRestrita &restrita);
// Check-box columns storing "S" / "N", each with its title.
struct ColunaMarcada {
    QString campo;
    QString titulo;
};
void ColunasMarcadas(DBGrid *grid, std::initializer_list<ColunaMarcada> colunas);

// Opens the datasets that are closed; an open one keeps its rows, its
// position and whatever a window below shows of it.
void AbrirDatasets(std::initializer_list<Dataset *> datasets);

// The datasets of a window's list that it found closed and opened: on
// closing, the window closes these and no other (a window below may still
// show the rest).
class DatasetsAbertos {
public:
    void Abrir(std::initializer_list<Dataset *> datasets);
    void Fechar();

private:
    std::vector<Dataset *> m_abertos;
};

// The system users (SIS_USUARIOS), which the status bars read for the last
// editor of a row.
void AbrirUsuarios();

// The rows a registration's window shows: the users (its status bar names
// a row's last editor) and `dataset` opened when closed, and `dataset`
// given to the window's data source `fonte`.
void MostrarCadastro(DataSource *fonte, Dataset &dataset);
// The same, with first the lists its rows name (its lookups' datasets, a
// configuration it reads) opened when closed.
void MostrarCadastro(DataSource *fonte, Dataset &dataset, std::initializer_list<Dataset *> listas);

// A data source of a window of its own (not the base window's dtsDB) over
// `dataset`, named as the window names it.
DataSource *NovaFonte(QObject *dono, const QString &nome, Dataset *dataset);

// A label for a control, with its mnemonic pointing at it.
QLabel *Rotulo(const QString &texto, QWidget *controle);

// A control and its label (made by Rotulo from a text, or given).
struct CampoRotulado {
    CampoRotulado(const QString &texto, QWidget *controle);
    CampoRotulado(QLabel *rotulo, QWidget *controle);
    QLabel *rotulo;
    QWidget *controle;
};
// Puts the pairs on row `linha` of a grid, side by side from column 0: each
// label, then its control in the next column.
void LinhaRotulada(QGridLayout *grade, int linha, std::initializer_list<CampoRotulado> campos);

// Whether a row is being edited or inserted.
bool EmEdicao(const Dataset &dataset);

// A framed group with its title, and a grid over `dataset`, named as the
// window names them.
QGroupBox *NovoGrupo(QWidget *pai, const QString &nome, const QString &titulo);
DBGrid *NovaGrade(QWidget *pai, const QString &nome, Dataset *dataset);

// A box the user only reads: read-only, grey and skipped by Enter and Tab;
// with `somenteLeitura` false, back to a box that takes typing.
void CaixaSomenteLeitura(QLineEdit *caixa, bool somenteLeitura = true);

// A text laid out in columns of characters (an order's history, a log):
// the control's font becomes `familia`, or where the system lacks it its
// fixed-pitch font.
void FonteFixa(QWidget *controle, const QString &familia = QStringLiteral("Monospace"));

// The box of a number the system gives (the numbering key `chave`): while
// numbering is automatic it is read-only, grey and skipped by Enter and Tab
// (a typed code would be replaced on saving); otherwise it takes the code
// typed.
void PrepararCaixaNumero(QLineEdit *caixa, const QString &chave);

// A push button named as the window names it.
QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto);
// Shows a window of its own over `dono`, modally, after `preparar` set it
// up, and frees it (unless it freed itself on closing).
template <class Janela>
void MostrarModal(QWidget *dono, const std::function<void(Janela &)> &preparar = {})
{
    QPointer<Janela> janela = new Janela(dono);
    if (preparar)
        preparar(*janela);
    janela->ShowModal();
    delete janela.data();
}
// A control with its button beside it (a "..." that opens its list), in one
// cell of a layout.
QWidget *ComBotao(QWidget *pai, QWidget *controle, QPushButton *botao);
// A row of buttons pushed to the right.
QHBoxLayout *LinhaBotoes(std::initializer_list<QPushButton *> botoes);
// A button of a list window's own, placed second in its row of buttons
// (after the first of the base window's), not taking Enter.
QPushButton *BotaoDaLista(QWidget *janela, const QString &nome, const QString &texto, std::function<void()> clique);
// Opens the window of a row's details (`abrir`) with the current row of
// the list in edit; nothing on an empty list.
void DetalharLinha(Dataset &dataset, DataSource *fonte, const std::function<void()> &abrir);

// The address controls of a registration over TX_ENDERECO, TX_BAIRRO,
// TX_CIDADE, TX_ESTADO (a combo of the states) and TX_CEP (10 characters at
// the most), named edtEndereco, edtBairro, edtCidade, cmbEstado, edtCEP,
// made into the window's members given.
struct ControlesEndereco {
    DBEdit *&endereco;
    DBEdit *&bairro;
    DBEdit *&cidade;
    DBComboBox *&estado;
    DBEdit *&cep;
};
void NovosControlesEndereco(QWidget *pai, DataSource *fonte, const ControlesEndereco &controles);
// Writes an address found by its postal code into the row in edit: TX_CEP,
// TX_ENDERECO, TX_BAIRRO, TX_CIDADE and TX_ESTADO.
void PreencherEndereco(Dataset &dataset, const PostalAddress &endereco);
// F2, the key of "Buscar pelo CEP": takes the key and runs `buscar` as an
// event (its errors shown to the user).
void AtenderBuscaCep(int &key, const std::function<void()> &buscar);

// A grid over the rows of `dataset` (named grd<nome>) with, under it, its
// navigator (nav<nome>) with these buttons, aligned `alinhamento`; both fill
// `area`. Deleting asks "Deseja apagar este registro?".
struct BotaoNavegador {
    DBNavigator::Button tipo;
    QString nome;
    QString texto;
};
struct PartesGrade {
    DBGrid *grade;
    DBNavigator *navegador;
};
PartesGrade MontarGradeNavegavel(QWidget *area, Dataset *dataset, const QString &nome,
                                 std::initializer_list<BotaoNavegador> botoes, Qt::Alignment alinhamento);
// The buttons of a detail grid the user fills: "Adicionar" (named
// `nomeNovo`), "Confirmar", "Cancelar" and "Apagar" (btnConfirmar<sufixo>,
// btnCancelar<sufixo>, btnApagar<sufixo>).
PartesGrade MontarGradeEditavel(QWidget *area, Dataset *dataset, const QString &nome, const QString &nomeNovo,
                                const QString &sufixo);

// Data-aware controls bound to a field of a data source, named as the
// window names them (tests find them by that name).
DBEdit *NovoEdit(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo);
DBMemo *NovoMemo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo);
DBDateEdit *NovaData(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo);
// Ticked for `marcado` ("S" unless said), storing `desmarcado` when not.
DBCheckBox *NovoCheck(QWidget *pai, const QString &nome, const QString &legenda, DataSource *fonte,
                      const QString &campo, const QString &marcado = QStringLiteral("S"),
                      const QString &desmarcado = QStringLiteral("N"));
// A list-only combo of captions storing their values.
DBComboBox *NovoCombo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo,
                      const QStringList &legendas, const QStringList &valores);
// A record's status (`cmbSituacao` over TP_SITUACAO, "Ativo" A and
// "Inativo" I unless said): changed on purpose with a click, never met by
// Enter or Tab, where the next word typed would choose a status (a "B"
// choosing "Bloqueado").
DBComboBox *NovaSituacao(QWidget *pai, DataSource *fonte, const QStringList &legendas = LegendasSituacao(),
                         const QStringList &valores = ValoresSituacao());
// A combo of the rows of `lista`, shown by `exibido`, storing `chave`.
DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo, Dataset *lista,
                          const QString &chave, const QString &exibido);

// A combo over a lookup field declared on the dataset of `fonte`: it stores
// the field's key and lists the rows the field reads from.
DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campoLookup);
// The same when `fonte` is given its dataset later: the lookup field named.
DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const Field &campoLookup);
// The same where a window offers fewer rows than the field reads (the
// quotes of the order's client): the combo lists `restrita`.
DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campoLookup,
                          const ListaRestrita &restrita);
// A combo of its own (bound to no field: a filter, a choice to pass on)
// listing the rows a declared lookup field reads; KeyValue() is the chosen
// row's key.
DBLookupCombo *NovaEscolhaLookup(QWidget *pai, const QString &nome, const Field &campoLookup);

// The parts of a picker window: a read-only grid over `dataset` whose
// current row is the choice; the first button, a double click and Enter on
// the grid end the window accepted, the second one and Esc rejected. The grid and the
// buttons fill `area`.
struct PartesEscolha {
    DBGrid *grade;
    QPushButton *aceitar;
    QPushButton *recusar;
};
PartesEscolha MontarEscolha(QDialog *janela, QWidget *area, Dataset *dataset, const QString &nomeAceitar,
                            const QString &textoAceitar, const QString &nomeRecusar, const QString &textoRecusar);

// A client-side filter put on a shared dataset for a while: when it ends,
// the dataset's own filter comes back and the row chosen meanwhile stays
// the current one (found again by `chave`).
class FiltroTemporario {
public:
    FiltroTemporario(Dataset &dataset, const QString &filtro, const QString &chave);
    ~FiltroTemporario();
    FiltroTemporario(const FiltroTemporario &) = delete;
    FiltroTemporario &operator=(const FiltroTemporario &) = delete;

private:
    Dataset &m_dataset;
    QString m_chave;
    QString m_filtroAnterior;
    bool m_filtradoAntes;
};

// The rows of a page of labelled controls, one under the other: each label
// in column 0 and its control in column 1 (which takes the width), or a
// control over both columns; the rows below the last take the height.
class LinhasPagina {
public:
    explicit LinhasPagina(QWidget *pagina);
    LinhasPagina(QWidget *pagina, QGridLayout *grade);
    ~LinhasPagina();
    LinhasPagina(const LinhasPagina &) = delete;
    LinhasPagina &operator=(const LinhasPagina &) = delete;

    void campo(const QString &legenda, QWidget *controle);
    void inteira(QWidget *controle);

private:
    QGridLayout *m_grade;
    int m_linha = 0;
};

// `controle` alone on its page (the widget it was made on), filling it: a
// memo or a grid that is the whole page.
void OcuparPagina(QWidget *controle);
template <class Controle>
Controle *OcupandoPagina(Controle *controle)
{
    OcuparPagina(controle);
    return controle;
}

// A shared dataset whose statement a window replaces for a while: when it
// ends, a pending edit is cancelled and the statement taken when it was made
// comes back, the dataset open again only when it was open then.
class SelecaoTemporaria {
public:
    explicit SelecaoTemporaria(Query &dataset);
    ~SelecaoTemporaria();
    SelecaoTemporaria(const SelecaoTemporaria &) = delete;
    SelecaoTemporaria &operator=(const SelecaoTemporaria &) = delete;

    // The dataset's data module is gone: nothing to put back.
    void Esquecer() { m_dataset = nullptr; }

private:
    Query *m_dataset;
    QString m_sql;
    bool m_aberto;
};

// The contacts of a registration: a group " Contatos " (grpContatos) with a
// grid of TX_NOME, TX_SETOR, TX_COMERCIAL, TX_CELULAR, TX_EMAIL and
// DT_NASCIMENTO over `contatos` and its editable navigator (btnNovoContato,
// btnConfirmarContato ...).
struct PartesContatos {
    QGroupBox *grupo;
    PartesGrade partes;
};
PartesContatos MontarContatos(QWidget *pai, Dataset *contatos);

// A box of its own (not bound to a field) for a decimal number typed the
// Brazilian way ("1.234,56"), named as the window names it, and the number
// it holds: 0 when empty, nothing when the text is no number.
QLineEdit *NovaCaixaDecimal(QWidget *pai, const QString &nome, double minimo, double maximo);
std::optional<double> DecimalDigitado(const QLineEdit *caixa);

// The 26 letter buttons "A" to "Z" (btnLetraA ...) of a registration: each
// makes current the first row of `dataset` whose `campo` starts with its
// letter, without regard to case; nothing while a row is being edited.
QWidget *NovaLinhaLetras(QWidget *pai, Dataset *dataset, const QString &campo);
