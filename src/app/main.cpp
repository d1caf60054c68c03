// Ombrel: estimates the competition scores of six victory conditions for one competition game.

#include <QApplication>

#include "app/StartUp.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return ombrel::runOmbrel(app, ombrel::gameDataFileBesideProgram());
}
