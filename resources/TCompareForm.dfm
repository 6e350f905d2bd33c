object CompareForm: TCompareForm
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Compare Signals '
  ClientHeight = 207
  ClientWidth = 349
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
