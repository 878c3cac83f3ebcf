#pragma once

#include "fiscal/dfe/fscFormatoCampo.h"
#include "fiscal/dfe/uGeradorOpcoes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The string-building XML writer behind every fiscal message. A message
// writer opens and closes groups with EscreverGrupo, writes each element with
// EscreverCampo (its layout id, format, size limits, whether it is required)
// and reads the text from ArquivoFormatoXML. Bad content never raises: the
// element is still written and one line per problem goes to ListaDeAlertas;
// a document is good when that list is empty at the end.
//
// Values are QVariant: text, integers, double, Currency, bool, QDate, QTime,
// QDateTime. Numbers are written with DecimalChar and no grouping whatever
// the locale. Every value is escaped for XML (with text cleaning, or "&",
// "<" and ">" at least without it).
class TGerador {
public:
    // The XML written so far; callers clear it before a document.
    QString ArquivoFormatoXML;
    // Alert lines in the order found; callers clear it before a document.
    QStringList ListaDeAlertas;
    TGeradorOpcoes Opcoes;
    // The optional pipe-separated TXT output, produced only when
    // LayoutArquivoTXT holds lines.
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QString IDNivel;
    // Namespace prefix carried for the message writers; the writer itself
    // does not use it.
    QString Prefixo;
    // "|a|b|" lists of tag prefixes: groups that never enter the group path
    // shown in alerts, and groups written one indentation level further out.
    QString TagsForaDoNivel;
    QString TagsRecuoIdentacao;

    // Writes "<Tag>": a name with its attributes, a self-closing text ending
    // in "/", or "/" and a name for a closing tag. ID is the group's layout
    // id (TXT output only). Identar: the group changes the indentation level.
    void EscreverGrupo(const QString &Tag, const QString &ID = QString(), bool Identar = true);

    // Writes one element and records its alerts. Ocorrencias 1 means
    // required, anything else optional. Minimo and Maximo are lengths of the
    // written content. TratarTexto asks for the text cleaning of
    // TratarTextoXML. Atributo is attribute text placed in the opening tag.
    void EscreverCampo(TfscFormatoCampo Tipo, const QString &ID, const QString &Tag, int Minimo, int Maximo,
                       int Ocorrencias, const QVariant &Valor, const QString &Descricao = QString(),
                       bool TratarTexto = true, const QString &Atributo = QString());
    // The same for the literal tables of the document writers: ID and Tag in
    // ASCII, Descricao in UTF-8, made into text only for an alert.
    void EscreverCampo(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo,
                       int Ocorrencias, const QVariant &Valor, const char *Descricao, bool TratarTexto = true);

    // A "CPF" (1 to 11 digits) or "CNPJ" element chosen by the count of
    // digits; Completar left-fills the digits with zeros.
    void EscreverCampoCNPJCPF(const QString &IDCNPJ, const QString &IDCPF, const QString &Valor,
                              bool Obrigatorio = true, bool Completar = true);
    // The CNPJ of a party in Brazil (country 1058); an empty "CNPJ" element
    // for a party abroad.
    void EscreverCampoCNPJ(const QString &ID, const QString &CNPJ, int CodigoPais, bool Obrigatorio = true);

    // Adds an alert line built from Opcoes.FormatoAlerta (nothing for an
    // empty Alerta).
    void RegistrarAlerta(const QString &ID, const QString &Tag, const QString &Descricao, const QString &Alerta);
    // Appends ready XML unchanged.
    void InserirXML(const QString &Texto);
    // Appends text to ArquivoFormatoXML.
    void EscreverTexto(const QString &Texto);

    void IniciarRegistroTXT(const QString &ID);
    void PreencherCampoTXT(const QString &Tag, const QString &Valor);
    void FinalizarTXT(const QString &IdDocumento);

    // The open groups as they were opened ("<ide><emit>"), shown by
    // %TAGNIVEL% in the alerts.
    const QString &TagNivel() const { return m_tagNivel; }

private:
    // Both EscreverCampo: Texto is QStringView or QLatin1StringView, Rotulo
    // const QString & or const char * (UTF-8).
    template <typename Texto, typename Rotulo>
    void EscreverCampoDe(TfscFormatoCampo Tipo, Rotulo ID, Texto Tag, int Minimo, int Maximo, int Ocorrencias,
                         const QVariant &Valor, Rotulo Descricao, bool TratarTexto, Texto Atributo);
    // A "|a|b|" list split once per value it takes.
    struct ListaDeTags {
        QString texto;
        QStringList entradas;
    };
    static bool NaLista(const QString &Tag, const QString &Lista, ListaDeTags &Partida);
    void AtualizarTagNivel(const QString &Tag);
    // The indentation before an element and the line end after it, when
    // IdentarXML is on.
    void AbrirLinha();
    void FecharLinha();

    QString m_tagNivel;
    ListaDeTags m_foraDoNivel;
    ListaDeTags m_recuoIdentacao;
};
