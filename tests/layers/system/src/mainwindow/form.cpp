#ifdef Q_OS_WIN
#endif
