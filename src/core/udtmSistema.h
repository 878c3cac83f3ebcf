#pragma once

#include "core/BaseFormServices.h"
#include "core/InstanciaGlobal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class Dataset;
class TDateTime;
class TAppVerInfo;
class TRegistrySetting;

// The system data module: created first at start, it lives for the whole run.
// Its creation sets the process-wide formats, reads sistema.ini beside the
// executable, chooses the database, connects, checks the database's version,
// sets the computer clock to the server's (when allowed) and gives every
// empty system table its first row; a condition that makes going on
// impossible shows its message and ends the program (EncerrarPrograma).
//
// It owns the connection and the datasets of the system tables (SIS_ and
// QLT_IDENTIFICACOES), the login state, the program's folder and version, the
// receipt printer's settings, the id counters and document numbering, the
// access check, the server's clock, the record stamps, the database error
// handler with its daily log and the release notes. Reached through
// dtmSistema().
class TdtmSistema : public QObject, public BaseFormServices {
    Q_OBJECT

public:
    // `argumentos`: the command line as QCoreApplication::arguments() gives
    // it (the program first); a first parameter "BD=xyz" chooses the
    // database of [Bancos] "Dirxyz".
    explicit TdtmSistema(const QStringList &argumentos, QObject *owner = nullptr);
    ~TdtmSistema() override;

    // What the base windows take from this module (their window name,
    // the users and quality identification datasets, the connection).
    void SetFormulario(const QString &name) override { Formulario = name; }
    Dataset &Usuarios() override { return tblUsuarios; }
    Dataset &IdentificacaoISO() override { return tblIdentificacaoISO; }
    Connection &Conexao() override { return IBODatabase; }

    // The connection (SQL dialect 1, WIN1252) and its shared components.
    Connection IBODatabase;
    // Scratch query: callers replace its SQL text for each use and rely on
    // nothing it held across a call into a data module.
    Query qryConsulta;
    // Script component of the idempotent fix-ups of the data modules: a
    // statement that fails is skipped, silently.
    Script IB_Script;

    // Datasets of the system tables.
    Query tblEmpresa;
    Query tblCodigos;
    Query tblNumeracao;
    Query tblUsuarios;
    Query tblGruposUsuarios;
    Query tblUsuariosCentrosCusto;
    Query tblUsuariosAcessos;
    Query tblGrupos;
    Query tblAcessos;
    Query tblGruposAcessos;
    Query tblVersao;
    Query tblRelatorios;
    Query tblImpressoras;
    Query tblInternet;
    Query tblBackup;
    Query tblIdentificacaoISO;
    Query tblServerDateTime;

    TAppVerInfo *AppVerInfo;
    // The registry value OcultarNotas under Software\<company>\<program>.
    TRegistrySetting *regOcultarNotas;

    // Login state: written by every login, kept after a log-off.
    int IdUsuario = 0;
    QString NomeUsuario;
    int IdGrupo = 0;
    QString CentrosCusto;
    QVariant IdFuncionario;  // null when the user has no employee
    QString AvisoBackup;

    QString CaminhoBanco;
    // The executable's folder, with a trailing "/".
    QString CaminhoSistema;
    // The edition code, set by the main window ("OVANI").
    QString Modulo;
    // Name of the base-class window created last (the error log shows it).
    QString Formulario;
    // The program's file version, copied after each connect.
    QString Versao;
    // Recipient proposed by the report preview's e-mail.
    QString EmailNome;
    QString EmailEndereco;
    // The postal-code database that TdtmCep opens (no setting fills it).
    QString CaminhoCep;

    // The 40-column receipt printer ([Impressora40] of the receipt printer's
    // sistema.ini).
    QString Impressora40Nome;
    int Impressora40Avanco = 9;
    QString Impressora40Cortar;
    int Impressora40Vias = 1;
    QString Impressora40Tipo;
    QString Impressora40Impressao;

    // Release-note lines shown at login; empty unless someone fills them.
    QStringList NotasVersao;

    // [Sistema] AjustarDataHora: set the computer clock to the server's
    // after connecting (only a privileged process may).
    bool AjustarRelogio = true;
    // Whether this start brought the database's schema up to this release
    // (an older release's database): the modules then report what its rows
    // hold that this release would not write.
    bool EsquemaAtualizado = false;

    // The receipt printer's sistema.ini: a folder named after the company of
    // the version information in the user's home folder.
    QString ArquivoImpressora40() const;

    // Connects, checks the version, adjusts the clock and seeds the system
    // tables. The creation calls it once.
    void tmrConexaoTimer();
    // The version check, after every connect (also a reconnect).
    void IBODatabaseAfterConnect();

    // Value of a field of the system report pipeline: "CD_VERSAO" (file
    // version), "TX_MODULO" (program name), "TX_SISTEMA" (company); any other
    // name (case counts) gives nothing.
    QVariant pplSistemaGetFieldValue(const QString &fieldName) const;

    // Ids and numbering (several workstations may ask at once: each call
    // runs in a short transaction of its own on a connection of its own, so
    // every id and number is given exactly once; a counter that cannot be
    // updated raises EAbort after the database error was handled).
    int GerarID(const QString &chave);
    // How long an id or number waits for the other workstations asking for
    // the same key before it gives up (and how long a seeding waits for
    // another workstation's, below); 0 tries once without waiting.
    int EsperaContadorSegundos = 30;
    // Next document number of the key ("00001", ... "99999", "100000"), or
    // an empty text when the key's numbering is manual; a missing key is
    // created automatic.
    QString GerarNumero(const QString &chave);
    bool EhUltimoNumero(const QString &chave, const QString &codigo);
    bool DevolverNumero(const QString &chave, const QString &codigo);
    bool NumeracaoAutomatica(const QString &chave);

    // Seeding fixed rows once, however many workstations start together.
    //
    // Runs `semear` in one transaction of IBODatabase while this workstation
    // holds the database's seeding lock. A workstation that starts at the
    // same moment waits, silently, until that transaction ends; its own
    // `semear` then reads the rows the first one wrote and adds nothing. So
    // `semear` reads what it checks inside the call (a dataset opened
    // earlier is read again) and adds only what is missing; it needs no
    // unique key on the table, and leaves rows already duplicated alone:
    //
    //   dtmSistema()->SemearUmaVez([&] {
    //       tblConfiguracao.Close();
    //       tblConfiguracao.Open();     // read while holding the lock
    //       if (!tblConfiguracao.IsEmpty())
    //           return;
    //       tblConfiguracao.Append();
    //       tblConfiguracao.FieldByName("ID_CONFIGURACAO").SetAsInteger(1);
    //       tblConfiguracao.Post();
    //   });
    //
    // The rows of one call are written all or none. Returns whether `semear`
    // ran to its end and was committed: a warning of the database handler
    // inside it (the user saw it) rolls the call back and returns false; an
    // end of the program goes on up. A workstation kept waiting longer than
    // EsperaContadorSegundos goes on without seeding (the other one is
    // seeding) and writes that to the error log. The lock is the row
    // "SEMEADURA" of SIS_CODIGOS, which no counter uses.
    bool SemearUmaVez(const std::function<void()> &semear);

    // Whether the logged user's group may use a dotted access code: a code
    // absent from SIS_ACESSOS, or without a right of the group, is allowed;
    // a right other than 'S' denies.
    bool TemAcesso(const QString &codigo);
    // The same check for any group (the authorisation prompt asks it for
    // the group of the user who authorises).
    bool TemAcesso(const QString &codigo, int idGrupo);
    // The server's current date and time; the local one when it gives none.
    TDateTime DataHoraServidor();

    // Record stamps: ID_USUARIO and DT_ATUALIZACAO (the workstation's local
    // date and time), or DT_ATUALIZACAO alone.
    void CarimbarRegistro(Dataset &dataset) const;
    void CarimbarDataAtualizacao(Dataset &dataset) const;
    // Puts a password into the current row of a users dataset (in edit or
    // insert): TX_SENHA its hash, TX_SENHA2 nothing.
    static void DefinirSenha(Dataset &usuarios, const QString &senha);

    // Release notes: shown at every login unless the user ticked
    // "Não mostrar novamente".
    void ExibirNotasVersao();
    // The notes window, which the program installs at start
    // (InstalarNotasVersao; the windows live above this module).
    std::function<void()> JanelaNotasVersao;
    bool LerOcultarNotas();
    void GravarOcultarNotas(bool ocultar);

    // The database error handler of the connections: logs the error, tells
    // the user and decides by its code (go on, reconnect or end the
    // program). The failing operation always receives EAbort.
    ErrorDecision IBODatabaseError(Connection &sender, const DatabaseError &error);
    // An exception that reached the event loop: logged and shown; the
    // program goes on.
    void ApplicationEventsException(const QString &mensagem);
    // Writes one entry to the day's error log.
    void GravarLog(const QString &modulo, const QString &versao, const QString &corpo) const;
    // The entry of a database error: the server's message lines.
    void GravarLogErroBanco(const DatabaseError &error) const;

    // Dataset events of the system tables; ids and stamps are declared
    // rules of their datasets (RegrasDataset).
    void tblGruposAcessosCalcFields(Dataset &dataset);
    void tblNumeracaoBeforePost(Dataset &dataset);

    // Reports (udtmSistemaRelatorios.cpp): the pipelines that every layout
    // may read by name, the layouts kept in SIS_RELATORIOS and the preview.
    static inline const QString PipelineSistema = QStringLiteral("Sistema");
    static inline const QString PipelineEmpresa = QStringLiteral("Empresa");
    static inline const QString PipelineRelatorios = QStringLiteral("Relatorios");
    // "Sistema": CD_VERSAO, TX_MODULO and TX_SISTEMA (pplSistemaGetFieldValue).
    class ReportPipeline &pplSistema();
    // "Empresa": the company row (tblEmpresa).
    ReportPipeline &pplEmpresa();
    // "Relatorios": the saved layouts (tblRelatorios).
    ReportPipeline &pplRelatorios();
    // The layouts of SIS_RELATORIOS through tblRelatorios: TX_RELATORIO the
    // name, TL_RELATORIO the layout text; new rows get their id and stamps
    // from the dataset's rules.
    class ReportLayoutStore &LayoutsRelatorios();
    // Gives the report the layout kept under its name; the first time, keeps
    // its built-in layout there. A kept layout that this program cannot read
    // (left by an older installation) leaves the built-in one in place and
    // is written to the day's error log.
    void CarregarLayoutRelatorio(class Report &relatorio);
    // Gives the report the pipelines above that it does not have yet.
    void LigarPipelinesSistema(Report &relatorio);
    // Shows the report in the modal preview window and returns when it
    // closes. The caller has prepared the report's data.
    void VisualizarRelatorio(Report &relatorio);
    // The same preview with the report's built-in layout: the kept layouts
    // are neither read nor written (the sales statistics print so).
    void VisualizarRelatorioEmbutido(Report &relatorio);
    // The preview window, which the program installs at start (the windows
    // live in a layer above this module).
    std::function<void(Report &relatorio)> JanelaVisualizacao;

private:
    struct Relatorios;
    Relatorios &relatorios();
    // Created on first use; shared_ptr, so that its type stays private to
    // the reports' file.
    std::shared_ptr<Relatorios> m_relatorios;
    // While a report is shown with its built-in layout.
    bool m_layoutEmbutido = false;

private:
    void DataModuleCreate(const QStringList &argumentos);
    void prepararDatasets();
    void lerImpressora40();
    void semearTabelas();
    void corrigirTabelas();

    // The connection of the counters: ids and numbers are taken there, each
    // in a transaction of its own, whatever transaction the caller runs on
    // IBODatabase.
    Connection &conexaoContadores();
    // Runs `trabalho` in a transaction of its own on `conexao`, again while
    // another workstation is in the way (the connection's handler raises
    // those errors), for up to EsperaContadorSegundos; then the last such
    // error goes up.
    void repetirEmTransacao(Connection &conexao, const std::function<void()> &trabalho);
    // The same on the counters' connection; a counter held for too long is
    // handled as usual and the caller receives EAbort.
    template <class Trabalho>
    auto emTransacaoContador(Trabalho &&trabalho) -> decltype(trabalho());
    // Takes the seeding lock in the active transaction of IBODatabase.
    void travarSemeadura();

    // Lost connections: one question for the whole process, whichever of
    // its connections broke; Yes reconnects them all and checks the
    // version once, a failed try says so and asks again, No ends the
    // program.
    void reconectar(Connection &sender, const QString &pergunta);
    enum class Reconexao { Nenhuma, Perguntando, Tentando };
    Reconexao m_reconexao = Reconexao::Nenhuma;
    // While the seeding lock is being taken, another workstation in the way
    // is no error: the lock is tried again.
    bool m_travandoSemeadura = false;

    QString m_usuarioBanco;
    QString m_senhaBanco;
    QString m_loginAdministrador;
    QString m_senhaAdministrador;
    std::unique_ptr<Connection> m_contadores;
    InstanciaGlobal<TdtmSistema> m_instancia{this};
};

// The system data module of the run (null before it is created and after it
// is destroyed).
TdtmSistema *dtmSistema();
