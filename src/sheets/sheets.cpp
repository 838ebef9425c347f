namespace quindle::sheets {
const char* tablesName() { return "sheets"; }
}  // namespace quindle::sheets
