// Three typed field texts through the Start run and the three Enter steps on an offscreen window: nothing
// may crash, and every number the lab state ends with is finite.
#include "app/Form10.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

Form10 &window()
{
    static int argc = 1;
    static char name[] = "fuzz_measurement";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static Form10 form;
    return form;
}

void requireSoundLabState(const LabState &lab)
{
    if (!HoldsOnlyFiniteNumbers(lab) || lab.RunCount < 0 || lab.RunCount > RunTable::Rows)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    window();
    return 0;
}

// The input is the three field texts separated by NUL bytes; the first byte chooses the order of the actions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t order = data[0];
    const QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\0');
    Form10 &form = window();
    form.Text1->setPlainText(QString::fromUtf8(fields.value(0)));
    form.Text2->setText(QString::fromUtf8(fields.value(1)));
    form.Text3->setText(QString::fromUtf8(fields.value(2)));

    for (int action = 0; action < 4; ++action) {
        switch ((order >> (2 * action)) & 3) {
        case 0:
            form.Command1_Click();
            break;
        case 1:
            form.Text1_KeyDown(13, Qt::NoModifier);
            break;
        case 2:
            form.Text2_KeyDown(13, Qt::NoModifier);
            break;
        default:
            form.Text3_KeyDown(13, Qt::NoModifier);
            break;
        }
        requireSoundLabState(form.lab);
    }
    form.Command5_Click();
    requireSoundLabState(form.lab);
    return 0;
}
