object SoundForm: TSoundForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Sound'
  ClientHeight = 388
  ClientWidth = 620
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
