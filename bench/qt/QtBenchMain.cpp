// The benchmarks on real Qt widgets, on the offscreen platform, with the
// window's painting switched off: the cost of the widgets and the chain of
// handlers, not of rendering.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QWidget>
#include <QtGlobal>

#include "BenchBackend.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtSession.h"
#include "toolkit/qt/QtWidgetPeer.h"

void PrepareForBench(TForm& form) {
  qt::QtPeerOf(form)->Widget().setUpdatesEnabled(false);
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qt::TQtSession session;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
