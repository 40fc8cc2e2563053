#include "app/Form10.h"
void Form10::Picture1_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, float, float) {}
void Form10::Command4_Click() {}
void Form10::Рисунок2() {}
void Form10::PrismFrame() {}
