// The key lists of the six merge windows count company 1's records only, the only
// records a run merges: a key is listed where company 1 holds two or more of its records.
#include <QLabel>
#include <algorithm>
#include <functional>
#include <memory>

#include "merge/autopayer/AutoPayerWindow.h"
#include "merge/payermerge/PayerMergeWindow.h"
#include "merge/takerdoc/TakerDocWindow.h"
#include "merge/takermerge/TakerMergeWindow.h"
#include "tests/merge/takers/TakerFixture.h"

using qev::merge::MergeFrame;

namespace {

struct Program {
    const char* name;
    std::function<std::unique_ptr<MergeFrame>()> make;
    const char* keyField;
    QStringList listed;  // "key=count" of the listed keys, sorted
};

QStringList listedKeys(const MergeFrame& w, const QString& keyField) {
    QStringList out;
    const int key = w.cds1.fieldIndex(keyField), count = w.cds1.fieldIndex(QStringLiteral("COUNT"));
    for (int i = 0; i < w.cds1.recordCount(); ++i)
        out.append(qev::data::textOf(w.cds1.valueAt(i, key)) + QLatin1Char('=') +
                   qev::data::textOf(w.cds1.valueAt(i, count)));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class KeyLists : public TakerFixture {};

TEST_F(KeyLists, CountCompanyOnesRecordsOnly) {
    // Each group shares its name and its document, as taxpayers and as service takers.
    const struct {
        const char* name;
        const char* document;
        int inCompany1, inCompany2;
    } groups[] = {
        {"ANA", "111", 2, 0},
        {"GRUPO A", "222", 2, 1},  // counted 2, not 3
        {"SOUZA", "333", 0, 2},    // another company's repeats only: no key
        {"BIA", "444", 1, 1},      // one record in each company: no key
    };
    int code = 0;
    for (const auto& g : groups)
        for (int company : {1, 2})
            for (int i = 0; i < (company == 1 ? g.inCompany1 : g.inCompany2); ++i) {
                const QString c = QString::number(++code);
                seed({{c, QString::fromLatin1(g.document), QString::fromLatin1(g.name), company}});
                seedTakers({{c, QString::fromLatin1(g.document), QString::fromLatin1(g.name), company}});
            }

    using AutoPayer = qev::autopayer::TFPrin;
    using TakerDoc = qev::takerdoc::TFPrin;
    const QStringList byName{"ANA=2", "GRUPO A=2"}, byDocument{"111=2", "222=2"};
    const Program programs[] = {
        {"payermerge", [] { return std::make_unique<qev::payermerge::TFPrin>(); }, "NOME", byName},
        {"autopayername", [] { return std::make_unique<AutoPayer>(AutoPayer::Mode::ByName); }, "NOME",
         byName},
        {"autopayer", [] { return std::make_unique<AutoPayer>(AutoPayer::Mode::ByDocumentAndName); }, "NOME",
         byName},
        {"takermerge", [] { return std::make_unique<qev::takermerge::TFUniTomador>(); },
         "NOME_RAZAOSOCIAL_TOM", byName},
        {"takerdocmerge", [] { return std::make_unique<TakerDoc>(TakerDoc::Mode::Interactive); },
         "CPF_CNPJ_TOM", byDocument},
        {"autotakerdoc", [] { return std::make_unique<TakerDoc>(TakerDoc::Mode::Automatic); }, "CPF_CNPJ_TOM",
         byDocument},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        const std::unique_ptr<MergeFrame> w = p.make();
        w->show();
        EXPECT_EQ(listedKeys(*w, QLatin1String(p.keyField)), p.listed);
        if (!w->params().countLabelHead.isEmpty()) {
            EXPECT_EQ(w->Label1->text(), w->params().countLabelHead + QStringLiteral("2)"));
        }
        // The first key's records list holds the records a run would merge.
        EXPECT_EQ(w->cds3.recordCount(), 2);
    }
    EXPECT_TRUE(messages.isEmpty());
}
