object TestGenForm: TTestGenForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Test Generator'
  ClientHeight = 285
  ClientWidth = 844
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
