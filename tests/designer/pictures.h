// Picture files the designer tests make: bitmaps of one colour and a
// placeable metafile with given bounds.
#pragma once

#include <windows.h>
#include <string>

int makebitmap(const std::string& path, int width, int height, COLORREF colour);
int makemetafile(const std::string& path, int width, int height);
