/*
 * Gives five of Form10's handlers empty bodies, so calling them does nothing.
 */
#include "app/Form10.h"
void Form10::Command1_Click() {}
void Form10::Command5_Click() {}
void Form10::Text1_KeyDown(int, Qt::KeyboardModifiers) {}
void Form10::Text2_KeyDown(int, Qt::KeyboardModifiers) {}
void Form10::Text3_KeyDown(int, Qt::KeyboardModifiers) {}
