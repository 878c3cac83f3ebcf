#pragma once

#include "core/InstanciaGlobal.h"
#include "core/umstCadastro.h"

#include <QString>

#include <memory>

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class DBMemo;
class DBNavigator;
class QAction;
class QActionGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
struct FiltrosClientes;

// "Clientes": one client of QSV_CLIENTES at a time, document first (CPF or
// CNPJ asked at "Adicionar"), with its contacts, commercial and bank
// references, open receivables, sale defaults, contact history (PALINKOR
// edition) and equipment (ZENTHOR edition). While it is open the financial
// module keeps every client's analytic account in step (ModoPlanoContas
// "C"); when it closes, however it closes, the mode it found comes back.
// The clients dataset keeps the statement of the last selection.
//
// The page "Selecionar" loads the clients of the filled filter boxes and
// marks some of them (TP_SELECIONADO) for the labels and the history
// records; the export window reads the same boxes through
// TcadClientes::Instancia().
class TcadClientes : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadClientes(QWidget *owner = nullptr);
    ~TcadClientes() override;

    // The open clients window, or null.
    static TcadClientes *Instancia() { return InstanciaGlobal<TcadClientes>::atual(); }

    // Header.
    DBEdit *edtNome;
    DBComboBox *cmbSituacao;
    DBEdit *edtFantasia;
    DBEdit *edtCodigo;
    // "&Cadastro".
    DBEdit *edtEndereco;
    DBEdit *edtNumero;
    DBEdit *edtComplemento;
    DBEdit *edtBairro;
    DBEdit *edtCidade;
    DBComboBox *cmbEstado;
    DBEdit *edtPais;
    DBEdit *edtCodigoPais;
    DBEdit *edtCEP;
    DBEdit *edtEmail;
    QPushButton *btnEmail;
    DBEdit *edtWebsite;
    DBEdit *edtTelefone;
    DBEdit *edtCelular;
    DBEdit *edtFax;
    DBComboBox *cmbTipo;
    QLabel *lblNome;
    QLabel *lblDocumento;
    DBEdit *edtDocumento;
    QLabel *lblIdentidade;
    DBEdit *edtIdentidade;
    DBEdit *edtInscricaoMunicipal;
    QLabel *lblData;
    DBEdit *edtData;
    DBLookupCombo *cmbPerfil;
    QPushButton *btnNovoPerfil;
    DBEdit *edtCadastro;
    DBGrid *grdContatos;
    DBNavigator *navContatos;
    QPushButton *btnEmailContato;
    // "Informações".
    TabSheet *tsInformacoes;
    PageControl *pcInformacoes;
    TabSheet *tsAdicionais;
    TabSheet *tsComerciais;
    TabSheet *tsEquipamentos;
    DBMemo *edtSocios;
    DBLookupCombo *cmbSegmento;
    QPushButton *btnNovoSegmento;
    DBLookupCombo *cmbAtividade;
    QPushButton *btnNovaAtividade;
    DBMemo *edtObservacoes1;
    DBEdit *edtLogin;
    DBEdit *edtSenha;
    DBCheckBox *chkInternet;
    DBMemo *edtObservacoes2;
    DBGrid *grdComerciais;
    DBGrid *grdBancos;
    DBGrid *grdEquipamentos;
    // "&Endereços".
    TabSheet *tsEnderecos;
    DBCheckBox *chkCobrancaPrincipal;
    DBCheckBox *chkEntregaPrincipal;
    // "&Financeiro".
    TabSheet *tsFinanceiro;
    DBEdit *edtLimite;
    DBEdit *edtDisponivel;
    DBGrid *grdRecebimentos;
    // "Faturamento".
    TabSheet *tsFaturamento;
    DBComboBox *cmbTabela;
    DBComboBox *cmbRegimeTributario;
    QLabel *lblRegimeTributario;
    // "&Histórico".
    TabSheet *tsHistorico;
    DBGrid *grdHistorico;
    // "Selecionar".
    TabSheet *tsSelecionar;
    QLineEdit *edtSelNome;
    QLineEdit *edtSelEndereco;
    QLineEdit *edtSelTelefone;
    QLineEdit *edtSelBairro;
    QLineEdit *edtSelCidade;
    QComboBox *cmbSelEstado;
    QLineEdit *edtSelMes;
    QLineEdit *edtSelDiaInicial;
    QLineEdit *edtSelDiaFinal;
    DBLookupCombo *cmbSelPerfil;
    DBLookupCombo *cmbSelVendedor;
    DBLookupCombo *cmbSelSegmento;
    DBLookupCombo *cmbSelLoja;
    QDateEdit *edtSelVendasInicio;
    QDateEdit *edtSelVendasFim;
    QComboBox *cmbSelSituacao;
    QPushButton *btnSelecionar;
    QPushButton *btnMarcarTodos;
    QPushButton *btnDesmarcarTodos;
    DBGrid *grdSelecionados;
    // "&Procurar": " Procurar por: ".
    QComboBox *rgpProcurar;
    // Menu.
    QMenuBar *mnuPrincipal;
    QAction *mnuBuscarCep;
    QAction *mnuAtivos;
    QAction *mnuInativos;
    QAction *mnuBloqueados;
    QAction *mnuSemEmail;
    QAction *mnuConverterPotencial;
    QAction *mnuVerificarIbge;
    QAction *mnuSemIbge;
    QAction *mnuExportarLista;
    QAction *mnuRelacao;
    QAction *mnuFichaCliente;
    QAction *mnuFichaCadastral;
    QAction *mnuFichaFinanceira;
    QAction *mnuEtiquetasNome;
    QAction *mnuEtiquetasContatos;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormClose() override;
    void btnNovoClick() override;
    void btnModificarClick() override;
    void btnConfirmarClick() override;
    void dtsDBDataChange() override;
    void TabSheet2Show() override;

    // "Buscar pelo CEP" (F2).
    void BuscarEndereco();
    // "Ativos" (A), "Inativos" (I), "Bloqueados" (B).
    void SelecionarSituacao(const QString &situacao);
    // The filter boxes of the page "Selecionar" as they stand; false (with
    // "Valor inválido" said) when a day or month box holds no number.
    bool LerFiltros(FiltrosClientes &filtros) const;
    // "&Selecionar".
    void btnSelecionarClick();
    // "Marcar Todos" ("S") and "Desmarcar Todos" ("N").
    void MarcarTodos(const QString &marca);
    // "Relação de Clientes": every loaded client, previewed.
    void ImprimirRelacao();
    // "Ficha do Cliente" (C), "Ficha Cadastral" (D) and "Ficha Financeira"
    // (F) of the current client, previewed.
    void ImprimirFicha(QChar ficha);
    // The mailing labels of the marked clients, by name or by printable
    // contact, from the position asked for; in the PALINKOR edition then a
    // history record for the marked clients.
    void ImprimirEtiquetas(bool porContatos);

private:
    void montarCabecalho();
    void montarCadastro();
    void montarInformacoes();
    void montarEnderecos();
    void montarFinanceiro();
    void montarFaturamento();
    void montarHistorico();
    void montarSelecionar();
    void montarMenu();
    void montarProcurar();
    void ligarVerificacoes();
    void habilitarEdicao(bool habilitar);
    void adicionarPorDocumento(const QString &documento);
    void verificarDocumento();
    void verificarIdentidade();
    void verificarEstado();
    void verificarNomeDuplicado(const QString &campo, const QString &rotulo);
    void verificarLimite();
    void alternarMarca();

    class ModoAnterior;
    std::unique_ptr<ModoAnterior> m_modoAnterior;
    QString m_limiteAntes;
    InstanciaGlobal<TcadClientes> m_instancia{this};
};
