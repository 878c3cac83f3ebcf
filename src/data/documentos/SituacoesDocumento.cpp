/*
 * Keeps one kind of document's status list (letter, caption, optional listing caption) together
 * with the letters its filters offer. Every accessor derives its result from that list, so a
 * combo, a grid, a filter and an SQL expression always agree. Each document kind has an accessor
 * function that returns a function-local static instance, built on its first call and shared by
 * every caller afterwards.
 */
#include "data/documentos/SituacoesDocumento.h"

using namespace Qt::StringLiterals;

SituacoesDocumento::SituacoesDocumento(std::vector<Situacao> situacoes, const QString &filtro)
    : m_situacoes(std::move(situacoes)),
      m_filtro(filtro)
{
    // With no filter given, every letter is offered in declared order. For quotes this gives
    // "APRX".
    if (m_filtro.isEmpty())
        m_filtro = Letras().join(QString());
}

QStringList SituacoesDocumento::Legendas() const
{
    QStringList legendas;
    for (const Situacao &situacao : m_situacoes)
        legendas << situacao.legenda;
    return legendas;
}

QStringList SituacoesDocumento::LegendasListagem() const
{
    QStringList legendas;
    for (const Situacao &situacao : m_situacoes)
        legendas << (situacao.legendaListagem.isEmpty() ? situacao.legenda : situacao.legendaListagem);
    return legendas;
}

QStringList SituacoesDocumento::Letras() const
{
    QStringList letras;
    for (const Situacao &situacao : m_situacoes)
        letras << situacao.letra;
    return letras;
}

QString SituacoesDocumento::Legenda(const QString &letra) const
{
    // The search is linear and the first status with that letter wins. A letter that is not listed
    // gives an empty caption.
    for (const Situacao &situacao : m_situacoes)
        if (situacao.letra == letra)
            return situacao.legenda;
    return QString();
}

QList<std::pair<QString, QString>> SituacoesDocumento::Filtro() const
{
    QList<std::pair<QString, QString>> filtro;
    // Filtro walks the filter string one character at a time and looks up each caption. For
    // orders, "AXPT" gives (Aguardando, A), (Cancelado, X), (Faturado Parcial, P), (Faturado
    // Total, T): the filter's order, not the combo's.
    for (const QChar letra : m_filtro)
        filtro.append({Legenda(letra), QString(letra)});
    return filtro;
}

QString SituacoesDocumento::CasoSql(const QString &coluna) const
{
    // The captions are the program's own constants, never typed text.
    QString caso = u"CASE "_s + coluna;
    // For returns, CasoSql("TP_SITUACAO") yields "CASE TP_SITUACAO WHEN 'A' THEN 'Aguardando' WHEN
    // 'X' THEN 'Cancelada' WHEN 'E' THEN 'Emitida' ELSE '' END".
    for (const Situacao &situacao : m_situacoes)
        caso += u" WHEN '%1' THEN '%2'"_s.arg(situacao.letra, situacao.legenda);
    return caso + u" ELSE '' END"_s;
}

const SituacoesDocumento &SituacoesOrcamento()
{
    // No filter string is passed, so the quote filters offer all four statuses in the combo's
    // order.
    static const SituacoesDocumento situacoes(
        {{u"A"_s, u"Aguardando"_s}, {u"P"_s, u"Aprovado"_s}, {u"R"_s, u"Reprovado"_s}, {u"X"_s, u"Cancelado"_s}});
    return situacoes;
}

const SituacoesDocumento &SituacoesPedido()
{
    static const SituacoesDocumento situacoes({{u"A"_s, u"Aguardando"_s},
                                               {u"P"_s, u"Faturado Parcial"_s},
                                               {u"T"_s, u"Faturado Total"_s},
                                               {u"X"_s, u"Cancelado"_s}},
                                              u"AXPT"_s);
    return situacoes;
}

const SituacoesDocumento &SituacoesVenda()
{
    static const SituacoesDocumento situacoes({{u"A"_s, u"Aguardando"_s},
                                               {u"X"_s, u"Cancelada"_s},
                                               {u"E"_s, u"Emitida"_s},
                                               {u"I"_s, u"Inutilizada"_s},
                                               {u"C"_s, u"Consignada"_s, u"Consignado"_s}},
                                              u"AXE"_s);
    return situacoes;
}

const SituacoesDocumento &SituacoesDevolucao()
{
    static const SituacoesDocumento situacoes(
        {{u"A"_s, u"Aguardando"_s}, {u"X"_s, u"Cancelada"_s}, {u"E"_s, u"Emitida"_s}});
    return situacoes;
}

const SituacoesDocumento &SituacoesCotacao()
{
    static const SituacoesDocumento situacoes(
        {{u"A"_s, u"Aguardando"_s}, {u"X"_s, u"Cancelada"_s}, {u"V"_s, u"Aprovada"_s}});
    return situacoes;
}

const SituacoesDocumento &SituacoesOrdemCompra()
{
    static const SituacoesDocumento situacoes({{u"A"_s, u"Aguardando"_s},
                                               {u"P"_s, u"Entregue Parcial"_s},
                                               {u"T"_s, u"Entregue Total"_s},
                                               {u"X"_s, u"Cancelada"_s}});
    return situacoes;
}

const SituacoesDocumento &SituacoesSeparacao()
{
    static const SituacoesDocumento situacoes(
        {{u"A"_s, u"Aguardando"_s}, {u"X"_s, u"Cancelada"_s}, {u"E"_s, u"Encerrada"_s}});
    return situacoes;
}

const SituacoesDocumento &SituacoesManifesto()
{
    // Returns the sales object itself, so manifests and sales always share one list and one
    // filter.
    return SituacoesVenda();
}
