// Saves one universe over and over until killed: the victim of the crash-safety test.
// Usage: kelvara_save_loop <documents folder> <universe id>
// Every save writes the name "Iteration N" and categories all prefixed with "N-", so that a file
// mixing two saves is recognisable.
#include "model/zozuvuzez_universe.h"

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    kelvara::ZozuvuzezUniverse universe{kelvara::UniverseFolder(QString::fromLocal8Bit(argv[1]))};
    universe.setId(QUuid::fromString(QString::fromLatin1(argv[2])));
    for (qint64 iteration = 1;; ++iteration) {
        QSet<QString> categories;
        for (int i = 0; i < 40000; ++i)
            categories.insert(QStringLiteral("%1-category-%2").arg(iteration).arg(i));
        universe.setName(QStringLiteral("Iteration %1").arg(iteration));
        universe.setHiddenLabelCategories(std::move(categories));
        if (!universe.save())
            return 1;
        if (iteration == 1) {
            std::puts("saved");
            std::fflush(stdout);
        }
    }
}
